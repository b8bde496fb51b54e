// The few file operations that differ between hosts. Every path is UTF-8, as the simulator
// hands them out; on Windows each call goes through the wide (UTF-16) file functions, so that
// a simulator folder with characters outside the system code page works like any other.
#pragma once
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

// Opens the file with a standard C mode ("rb", "wt", "at"); nullptr when it does not open.
FILE *OpenFile(const char *path, const char *mode);
// True for an existing regular file (not a folder, not a device).
bool IsRegularFile(const char *path);
// Opens a regular file for reading; nullptr for an empty name, a folder, anything else that
// is not a regular file, or a file that does not open.
FILE *OpenRegularFile(const char *path, const char *mode);
// Deletes the file; false when nothing was deleted.
bool RemoveFile(const char *path);

// True when a file, folder or anything else has that name.
bool PathExists(const char *path);
// Creates a file for binary writing; nullptr when anything already has that name or the
// file cannot be created.
FILE *CreateNewFile(const char *path);

// New contents for a file, written to a temporary file beside it and moved over it only once
// every byte is written and the file is closed. A replacement dropped before Commit, or one
// whose write failed, leaves the file untouched and removes the temporary file.
class FileReplacement {
public:
    // A folder or device under that name is never replaced: the replacement does not open.
    explicit FileReplacement(const char *path);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // False from the first byte that did not go out on.
    bool Write(std::span<const std::byte> bytes);
    // True when the new contents now stand under the file's name.
    bool Commit();

private:
    void Discard();

    std::string path_;
    std::string temporary_;
    FILE *file_ = nullptr;
    bool failed_ = false;
};

// The parts in order as the file's new contents; false (and path untouched) when any failed.
bool ReplaceFileContents(const char *path, std::span<const std::span<const std::byte>> parts);

// The line goes to the debugger output of the host and to the simulator's own log.
void WriteDebuggerOutput(const char *line);
