// Text in the bitmap font, laid out on lines and drawn at the current coordinates.
#pragma once
#include <string_view>
#include <vector>

namespace xpsim::render::text {

// The lines of a text: one line, or with a wrap width in pixels, words moved to new lines so
// that no line is wider (a word wider than the width is cut). The blank at a break is dropped.
std::vector<std::string_view> layout(std::string_view text, const int *wrapWidth);

// Draws the text standing on its baseline at (x, y) of the current modelview and projection
// (descenders reach below y), further lines below; leaves the GL state as it found it.
void draw(const float rgb[3], int x, int y, std::string_view text, const int *wrapWidth);

}  // namespace xpsim::render::text
