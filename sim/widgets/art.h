// The classic grey, bevelled look: colours, sizes and the primitives the art is built from.
// Immediate-mode OpenGL; without a current context the calls do nothing.
#pragma once

namespace xpsim::widgets::art {

struct Colour {
    float r, g, b, a = 1.0f;
};

namespace palette {
constexpr Colour face{0.66f, 0.68f, 0.70f};
constexpr Colour light{0.90f, 0.91f, 0.92f};
constexpr Colour shadow{0.33f, 0.35f, 0.37f};
constexpr Colour outline{0.10f, 0.11f, 0.12f};
constexpr Colour dragBar{0.40f, 0.46f, 0.53f};
constexpr Colour dragBarLight{0.58f, 0.64f, 0.70f};
constexpr Colour screen{0.13f, 0.15f, 0.17f};
constexpr Colour listView{0.94f, 0.94f, 0.92f};
constexpr Colour help{0.96f, 0.94f, 0.76f};
constexpr Colour field{0.98f, 0.98f, 0.96f};
constexpr Colour buttonFace{0.76f, 0.78f, 0.80f};
constexpr Colour buttonLit{0.93f, 0.85f, 0.55f};
constexpr Colour track{0.28f, 0.30f, 0.32f};
constexpr Colour progressFill{0.30f, 0.55f, 0.85f};
constexpr Colour mark{0.08f, 0.08f, 0.10f};
constexpr Colour selection{0.55f, 0.70f, 0.92f};
}  // namespace palette

// Text colours for XPLMDrawString.
extern float textDark[3];
extern float textLight[3];
extern float textLit[3];
extern float textDisabled[3];

// The strip at the top of a main window and its two close boxes.
constexpr int kDragBarHeight = 18;
constexpr int kCloseBoxSize = 14;
struct Rect {
    int left, bottom, right, top;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};
Rect leftCloseBox(int left, int top);
Rect rightCloseBox(int right, int top);

// Rectangles run from (left, bottom) to (right, top), edges included.
void fill(int left, int bottom, int right, int top, Colour c);
// Light on top and left when raised, the other way round when sunken.
void bevel(int left, int bottom, int right, int top, bool raised);
void frame(int left, int bottom, int right, int top, Colour c);
void line(int x1, int y1, int x2, int y2, Colour c);
void triangle(int x1, int y1, int x2, int y2, int x3, int y3, Colour c);
// A filled triangle pointing up or down (or left or right) centred in the box.
void arrow(int left, int bottom, int right, int top, char direction, Colour c);
void cross(int left, int bottom, int right, int top, Colour c);
void disc(int centreX, int centreY, int radius, Colour c);
void ring(int centreX, int centreY, int radius, Colour c);
// Drawing state for flat 2-D art: no texturing, blending on.
void flatState();

}  // namespace xpsim::widgets::art
