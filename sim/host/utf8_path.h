// Paths cross the SDK as UTF-8; these turn them into the host's own paths and back, so that a
// root folder with characters outside the system code page works on Windows too.
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace xpsim {

inline std::filesystem::path utf8Path(const std::string &text) {
    return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t *>(text.data()), text.size()));
}

inline std::string utf8String(const std::filesystem::path &path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::FILE *openUtf8(const std::string &path, const char *mode) {
#ifdef _WIN32
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(utf8Path(path).c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

}  // namespace xpsim
