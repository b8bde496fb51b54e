// The few file operations that differ between hosts.
#pragma once
#include <cstddef>
#include <cstdio>
#include <span>

// True for an existing regular file (not a folder, not a device).
bool IsRegularFile(const char *path);
// Opens a regular file for reading; nullptr for an empty name, a folder, anything else that
// is not a regular file, or a file that does not open.
FILE *OpenRegularFile(const char *path, const char *mode);

// True when a file, folder or anything else has that name.
bool PathExists(const char *path);
// Creates a file for binary writing; nullptr when anything already has that name or the
// file cannot be created.
FILE *CreateNewFile(const char *path);

// Writes the parts in order to a temporary file beside path and moves it over path only once
// every byte is written and the file is closed. False (and path untouched) otherwise.
bool ReplaceFileContents(const char *path, std::span<const std::span<const std::byte>> parts);

// The line goes to the debugger output of the host.
void WriteDebuggerOutput(const char *line);
