// Screenshots as PNG files.
#include <png.h>

#include "render/render.h"

namespace xpsim::render {

// capture() draws a fresh frame first, so taking a screenshot also runs the plug-ins' drawing
// callbacks.
bool screenshot(const std::string &path) {
    Image image;
    if (!capture(image)) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), image.width * 3, nullptr);
    png_image_free(&png);
    return written;
}

bool readPng(const std::string &path, Image &image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it. The pixels are thus converted to three bytes each.
    png.format = PNG_FORMAT_RGB;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    const bool read = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr);
    png_image_free(&png);
    return read;
}

}  // namespace xpsim::render
