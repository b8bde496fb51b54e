// For the Windows and Mac builds, where Debian has no MinGW or Mac build of libpng: the few
// chunks of a PNG file, their data compressed with zlib.
#include <zlib.h>

#include <cstdint>
#include <cstdio>

#include "platform/files.h"
#include "png/png_file.h"

namespace {

void BigEndian(std::vector<unsigned char> &out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void Chunk(std::vector<unsigned char> &file, const char *type, const std::vector<unsigned char> &data) {
    BigEndian(file, static_cast<uint32_t>(data.size()));
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    BigEndian(file, static_cast<uint32_t>(crc32(0, file.data() + start, static_cast<uInt>(file.size() - start))));
}

}  // namespace

bool WritePngFile(const std::string &path, int width, int height, const std::vector<unsigned char> &rgb) {
    // Each row starts with its filter type, 0: none.
    std::vector<unsigned char> rows;
    const size_t stride = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), rgb.begin() + static_cast<long>(y * stride), rgb.begin() + static_cast<long>((y + 1) * stride));
    }
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<unsigned char> compressed(size);
    if (compress2(compressed.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 9) != Z_OK) return false;
    compressed.resize(size);

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    BigEndian(header, static_cast<uint32_t>(width));
    BigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filtering, no interlace
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", compressed);
    Chunk(file, "IEND", {});
    FILE *out = OpenFile(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}
