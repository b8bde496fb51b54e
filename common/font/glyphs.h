// The simulator's bitmap font: printable ASCII in a cell of fonts::kCharWidth by
// fonts::kCharHeight pixels.
#pragma once
#include <array>

#include "font/font_metrics.h"

namespace xpsim::render::glyphs {

// One byte a row, bottom row first, the leftmost pixel in the top bit, as glBitmap takes them.
using Bitmap = std::array<unsigned char, fonts::kCharHeight>;
// Characters outside 32 to 126 are blank.
const Bitmap &bitmap(unsigned char character);
// Rows of the cell below the baseline, for descenders.
constexpr int kBaselineRow = 2;

}  // namespace xpsim::render::glyphs
