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

}  // namespace

FileReplacement::FileReplacement(const char *path) {
    if (path == nullptr || path[0] == '\0') return;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(path), error) && !IsRegularFile(path)) return;
    path_ = path;
    // Beside the target, so that the final move stays inside one file system.
    temporary_ = path_ + ".tmp";
    file_ = std::fopen(temporary_.c_str(), "wb");
    // Whatever stands under that name was not made here and stays.
    if (file_ == nullptr) temporary_.clear();
}

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Write(std::span<const std::byte> bytes) {
    if (file_ == nullptr || failed_) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    return !failed_;
}

bool FileReplacement::Commit() {
    if (file_ == nullptr || failed_) return false;
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (flushed && closed && MoveOver(temporary_.c_str(), path_.c_str())) {
        temporary_.clear();
        return true;
    }
    Discard();
    return false;
}

void FileReplacement::Discard() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}

bool ReplaceFileContents(const char *path, std::span<const std::span<const std::byte>> parts) {
    FileReplacement replacement(path);
    for (const auto &part : parts) replacement.Write(part);
    return replacement.Commit();
}

void WriteDebuggerOutput(const char *line) {
#ifdef _WIN32
    OutputDebugStringA(line);
#else
    XPLMDebugString(line);
#endif
}
