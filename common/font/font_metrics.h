// Cell size of the simulator's bitmap fonts, shared by the text renderer and the font queries.
#pragma once

namespace xpsim::fonts {

constexpr int kCharWidth = 6;   // xplmFont_Basic and xplmFont_Menus are fixed width
constexpr int kCharHeight = 10;

}  // namespace xpsim::fonts
