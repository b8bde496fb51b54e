// Paths as the tool holds them: UTF-8 text on every host. On Windows a std::string path
// would be read in the system's code page; these read and give UTF-8 instead.
#pragma once
#include <filesystem>
#include <string>

namespace vld {

inline std::filesystem::path Utf8Path(const std::string &text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8Text(const std::filesystem::path &path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace vld
