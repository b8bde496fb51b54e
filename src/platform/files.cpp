#include "platform/files.h"

#include <XPLMUtilities.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

// Two branches: Windows' wide calls, and the POSIX calls that serve Linux and the Mac alike,
// since the modules ask for native paths (UTF-8 with '/' on both, never the Mac's old HFS
// paths with ':').
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// A UTF-8 path as the host's file functions want it (UTF-16 on Windows, the bytes elsewhere).
// Bytes that are not UTF-8 give an empty path, which names no file.
std::filesystem::path NativePath(const char *path) {
    try {
        return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t *>(path)));
    } catch (const std::exception &) {
        return {};
    }
}

// Replaces an existing target: rename does so by itself on POSIX systems, while MoveFileExW needs
// MOVEFILE_REPLACE_EXISTING. The write-through flag makes the call wait until the move has reached
// the disk.
bool MoveOver(const char *from, const char *to) {
#ifdef _WIN32
    return MoveFileExW(NativePath(from).c_str(), NativePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from, to) == 0;
#endif
}

}  // namespace

FILE *OpenFile(const char *path, const char *mode) {
    if (path == nullptr || path[0] == '\0') return nullptr;
#ifdef _WIN32
    const std::filesystem::path native = NativePath(path);
    if (native.empty()) return nullptr;
    // Mode letters are plain ASCII, so widening them one by one is enough. The loop copies at most
    // seven, which leaves the last zero of the array as terminator.
    wchar_t wide_mode[8] = {};
    for (size_t i = 0; mode[i] != '\0' && i + 1 < std::size(wide_mode); ++i) wide_mode[i] = mode[i];
    return _wfopen(native.c_str(), wide_mode);
#else
    return std::fopen(path, mode);
#endif
}

bool IsRegularFile(const char *path) {
    if (path == nullptr || path[0] == '\0') return false;
    const std::filesystem::path native = NativePath(path);
    // With an error_code the query answers false for a path it cannot examine, where the other
    // overload would throw.
    std::error_code error;
    return !native.empty() && std::filesystem::is_regular_file(native, error);
}

FILE *OpenRegularFile(const char *path, const char *mode) {
    if (!IsRegularFile(path)) return nullptr;
    return OpenFile(path, mode);
}

bool PathExists(const char *path) {
    if (path == nullptr || path[0] == '\0') return false;
    const std::filesystem::path native = NativePath(path);
    std::error_code error;
    return !native.empty() && std::filesystem::exists(native, error);
}

FILE *CreateNewFile(const char *path) {
    if (path == nullptr || path[0] == '\0' || PathExists(path)) return nullptr;
    return OpenFile(path, "wb");
}

bool RemoveFile(const char *path) {
    if (path == nullptr || path[0] == '\0') return false;
#ifdef _WIN32
    const std::filesystem::path native = NativePath(path);
    return !native.empty() && _wremove(native.c_str()) == 0;
#else
    return std::remove(path) == 0;
#endif
}

// An early return leaves file_ null, and Write and Commit then answer false.
FileReplacement::FileReplacement(const char *path) {
    if (path == nullptr || path[0] == '\0') return;
    if (PathExists(path) && !IsRegularFile(path)) return;
    path_ = path;
    // Beside the target, so that the final move stays inside one file system.
    temporary_ = path_ + ".tmp";
    file_ = OpenFile(temporary_.c_str(), "wb");
    // Whatever stands under that name was not made here and stays.
    if (file_ == nullptr) temporary_.clear();
}

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Write(std::span<const std::byte> bytes) {
    if (file_ == nullptr || failed_) return false;
    // A short write is remembered in failed_, so no later part can be appended behind a gap.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    return !failed_;
}

bool FileReplacement::Commit() {
    if (file_ == nullptr || failed_) return false;
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    // fclose ends the stream even when it reports an error, so the pointer is dropped before
    // Discard could close it a second time.
    file_ = nullptr;
    if (flushed && closed && MoveOver(temporary_.c_str(), path_.c_str())) {
        // The temporary name is forgotten so that the destructor does not delete a file that has
        // since taken it.
        temporary_.clear();
        return true;
    }
    Discard();
    return false;
}

void FileReplacement::Discard() {
    // Closed first because Windows does not delete a file the C library still holds open.
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) RemoveFile(temporary_.c_str());
    temporary_.clear();
}

bool ReplaceFileContents(const char *path, std::span<const std::span<const std::byte>> parts) {
    FileReplacement replacement(path);
    // The result can be ignored here: the first failure stays in failed_ and makes Commit answer
    // false.
    for (const auto &part : parts) replacement.Write(part);
    return replacement.Commit();
}

void WriteDebuggerOutput(const char *line) {
#ifdef _WIN32
    OutputDebugStringA(line);
#endif
    XPLMDebugString(line);
}
