// The whole of a file, read and written, for the fuzz targets' sandboxes.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzz {

inline std::string ReadFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace fuzz
