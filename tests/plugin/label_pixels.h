// What the aircraft number labels look like on the stand-in's screen: the label font's digits,
// white, standing 2 pixels below their anchor and 10 pixels apart.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "render/render.h"

namespace label_pixels {

using xpsim::render::Image;

// Rows bottom first, the leftmost pixel in the most significant bit, as the label font has them.
struct DigitGlyph {
    unsigned char rows[13];
};
inline const DigitGlyph kDigits[10] = {
    {{0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xE6, 0xF6, 0xDE, 0xCE, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x7E, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x78, 0x18, 0x00, 0x00}},
    {{0x00, 0x00, 0xFE, 0xC6, 0x60, 0x30, 0x18, 0x0C, 0xC6, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0x06, 0x06, 0x3C, 0x06, 0x06, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x0C, 0x0C, 0x0C, 0xFE, 0xCC, 0x6C, 0x3C, 0x1C, 0x0C, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0x06, 0x06, 0xFC, 0xC0, 0xC0, 0xC0, 0xFE, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xFC, 0xC0, 0xC0, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x30, 0x30, 0x30, 0x30, 0x30, 0x18, 0x0C, 0xC6, 0xFE, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0x06, 0x06, 0x7E, 0xC6, 0xC6, 0xC6, 0x7C, 0x00, 0x00}},
};

inline bool White(const Image::Pixel &p) { return p.r == 255 && p.g == 255 && p.b == 255; }

// Pixels of a two-digit text whose glyphs stand 2 pixels below (x, y) and advance by 10, over
// the rows the digits fill: lit or not.
struct GlyphPixel {
    int x, y;
    bool lit;
};
inline std::vector<GlyphPixel> TextPixels(const std::string &text, int x, int y) {
    std::vector<GlyphPixel> pixels;
    for (size_t c = 0; c < text.size(); ++c) {
        const DigitGlyph &glyph = kDigits[text[c] - '0'];
        for (int row = 2; row <= 10; ++row)
            for (int bit = 0; bit < 8; ++bit)
                pixels.push_back({x + 10 * static_cast<int>(c) + bit, y - 2 + row, (glyph.rows[row] & (0x80 >> bit)) != 0});
    }
    return pixels;
}

// The text drawn with its anchor within a pixel of the point: every lit pixel white, the unlit
// ones between them the scene's colour.
inline bool TextAt(const Image &image, const std::string &text, double x, double y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            bool matches = true;
            for (const GlyphPixel &p :
                 TextPixels(text, static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy))
                matches = matches && White(image.at(p.x, p.y)) == p.lit;
            if (matches) return true;
        }
    return false;
}

// White pixels anywhere near the point.
inline int WhiteAround(const Image &image, double x, double y) {
    int count = 0;
    for (int py = static_cast<int>(y) - 6; py < static_cast<int>(y) + 16; ++py)
        for (int px = static_cast<int>(x) - 4; px < static_cast<int>(x) + 24; ++px) count += White(image.at(px, py));
    return count;
}

}  // namespace label_pixels
