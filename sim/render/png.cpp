// Screenshots as PNG files.
#include <png.h>

#include "png/png_file.h"
#include "render/render.h"

namespace xpsim::render {

// Captures first, so no file is written when there are no pixels.
bool screenshot(const std::string &path) {
    Image image;
    return capture(image) && WritePngFile(path, image.width, image.height, image.rgb);
}

bool readPng(const std::string &path, Image &image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    image.width = int(png.width);
    image.height = int(png.height);
    // The zeros matter: with no background given, libpng blends transparent pixels onto what the
    // buffer holds, here black. The size is known only after the header is read.
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    const bool read = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr);
    png_image_free(&png);
    return read;
}

}  // namespace xpsim::render
