#include "platform/files.h"

#include <cstring>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <XPLMUtilities.h>
#endif

bool IsRegularFile(const char *path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

FILE *OpenRegularFile(const char *path, const char *mode) {
    if (!IsRegularFile(path)) return nullptr;
    return std::fopen(path, mode);
}

bool PathExists(const char *path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error);
}

FILE *CreateNewFile(const char *path) {
    if (path == nullptr || path[0] == '\0' || PathExists(path)) return nullptr;
    return std::fopen(path, "wb");
}

namespace {

bool MoveOver(const char *from, const char *to) {
#ifdef _WIN32
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from, to) == 0;
#endif
}

bool WriteParts(FILE *file, std::span<const std::span<const std::byte>> parts) {
    for (const auto &part : parts) {
        if (part.empty()) continue;
        if (std::fwrite(part.data(), 1, part.size(), file) != part.size()) return false;
    }
    return std::fflush(file) == 0;
}

}  // namespace

bool ReplaceFileContents(const char *path, std::span<const std::span<const std::byte>> parts) {
    if (path == nullptr || path[0] == '\0') return false;
    // A folder or device under that name is never replaced.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(path), error) && !IsRegularFile(path)) return false;

    // Beside the target, so that the final move stays inside one file system.
    const std::string temporary = std::string(path) + ".tmp";
    FILE *file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = WriteParts(file, parts);
    const bool closed = std::fclose(file) == 0;
    if (written && closed && MoveOver(temporary.c_str(), path)) return true;
    std::remove(temporary.c_str());
    return false;
}

void WriteDebuggerOutput(const char *line) {
#ifdef _WIN32
    OutputDebugStringA(line);
#else
    XPLMDebugString(line);
#endif
}
