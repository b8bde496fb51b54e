/*
 * Hands the pixels to libpng's simplified write API, which reports the outcome as a single result.
 */
#include <png.h>

#include "png/png_file.h"

bool WritePngFile(const std::string &path, int width, int height, const std::vector<unsigned char> &rgb) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGB;
    // The 0 after the path keeps the 8-bit samples as they are.
    const bool written = png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
    png_image_free(&png);
    return written;
}
