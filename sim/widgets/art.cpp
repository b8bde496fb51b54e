/*
 * Draws the flat shapes that widgets are made of, in whole pixels with both edges included. Filled
 * rectangles reach one unit past their right and top edges to cover the last pixels, while lines
 * go through pixel centres; both assume a projection of one unit to a pixel. Frames and bevels are
 * built from fill(), arrows from triangle(), crosses from line(). Each shape sets its own colour
 * and leaves it current, but none sets the blending or texturing state: flatState() does that and
 * has to come first.
 */
#include "widgets/art.h"

#include <GL/gl.h>
#include <XPLMGraphics.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xpsim::widgets::art {

float textDark[3] = {0.05f, 0.05f, 0.06f};
float textLight[3] = {0.92f, 0.93f, 0.94f};
float textLit[3] = {1.0f, 0.86f, 0.35f};
float textDisabled[3] = {0.45f, 0.46f, 0.48f};

namespace {
void colour(Colour c) { glColor4f(c.r, c.g, c.b, c.a); }
// Pixel centres sit at half coordinates in a pixel-exact projection.
void vertex(float x, float y) { glVertex2f(x + 0.5f, y + 0.5f); }
}  // namespace

Rect leftCloseBox(int left, int top) {
    // With the top at 100 the box takes rows 84 to 97.
    const int b = top - kDragBarHeight + (kDragBarHeight - kCloseBoxSize) / 2;
    return {left + 3, b, left + 3 + kCloseBoxSize - 1, b + kCloseBoxSize - 1};
}

Rect rightCloseBox(int right, int top) {
    const int b = top - kDragBarHeight + (kDragBarHeight - kCloseBoxSize) / 2;
    // Mirrors the left box: with the right edge at 200 it takes columns 184 to 197, kCloseBoxSize
    // of them.
    return {right - 3 - kCloseBoxSize + 1, b, right - 3, b + kCloseBoxSize - 1};
}

// In order: fog, texture units, lighting, alpha test, blending, depth test, depth writing. Only
// blending is on, which colours with an alpha below 1 need.
void flatState() { XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0); }

void fill(int left, int bottom, int right, int top, Colour c) {
    // Equal edges still mean one pixel; only reversed ones draw nothing.
    if (right < left || top < bottom) return;
    colour(c);
    glBegin(GL_QUADS);
    glVertex2i(left, bottom);
    // Columns 10 to 12 need a quad from 10 to 13 to cover three pixels.
    glVertex2i(right + 1, bottom);
    glVertex2i(right + 1, top + 1);
    glVertex2i(left, top + 1);
    glEnd();
}

void line(int x1, int y1, int x2, int y2, Colour c) {
    colour(c);
    glBegin(GL_LINES);
    vertex(static_cast<float>(x1), static_cast<float>(y1));
    vertex(static_cast<float>(x2), static_cast<float>(y2));
    glEnd();
    // The last pixel of a line is left out by the rasteriser.
    glBegin(GL_POINTS);
    vertex(static_cast<float>(x2), static_cast<float>(y2));
    glEnd();
}

void frame(int left, int bottom, int right, int top, Colour c) {
    fill(left, bottom, right, bottom, c);
    fill(left, top, right, top, c);
    fill(left, bottom, left, top, c);
    fill(right, bottom, right, top, c);
}

void bevel(int left, int bottom, int right, int top, bool raised) {
    const Colour upper = raised ? palette::light : palette::shadow;
    const Colour lower = raised ? palette::shadow : palette::light;
    fill(left, top, right, top, upper);
    fill(left, bottom, left, top, upper);
    // The darker or lighter lower edge starts one pixel in and stops one short, so the bottom-left
    // and top-right corners belong to the upper edge.
    fill(left + 1, bottom, right, bottom, lower);
    fill(right, bottom, right, top - 1, lower);
}

void triangle(int x1, int y1, int x2, int y2, int x3, int y3, Colour c) {
    colour(c);
    glBegin(GL_TRIANGLES);
    glVertex2i(x1, y1);
    glVertex2i(x2, y2);
    glVertex2i(x3, y3);
    glEnd();
}

void arrow(int left, int bottom, int right, int top, char direction, Colour c) {
    const int w = right - left + 1, h = top - bottom + 1;
    // Half the shorter side, but at least 2 so that a tiny box still shows an arrow. A box from 0
    // to 15 gives size 8 and centre (8, 8); pointing up, its base runs from (0, 4) to (16, 4) and
    // its tip is at (8, 13).
    const int size = std::max(2, std::min(w, h) / 2);
    const int cx = left + w / 2, cy = bottom + h / 2;
    const int half = size / 2;
    switch (direction) {
    case 'u': triangle(cx - size, cy - half, cx + size, cy - half, cx, cy + half + 1, c); break;
    case 'd': triangle(cx - size, cy + half, cx + size, cy + half, cx, cy - half - 1, c); break;
    case 'l': triangle(cx + half, cy - size, cx + half, cy + size, cx - half - 1, cy, c); break;
    // Any letter other than u, d or l points right.
    default: triangle(cx - half, cy - size, cx - half, cy + size, cx + half + 1, cy, c); break;
    }
}

void cross(int left, int bottom, int right, int top, Colour c) {
    line(left, bottom, right, top, c);
    line(left, top, right, bottom, c);
    // The second pair repeats the diagonals one pixel over, which thickens the strokes without
    // leaving the box.
    line(left + 1, bottom, right, top - 1, c);
    line(left + 1, top, right, bottom + 1, c);
}

void disc(int centreX, int centreY, int radius, Colour c) {
    colour(c);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2i(centreX, centreY);
    // Runs to 24 inclusive: the last point repeats the first, since a fan does not close itself.
    for (int i = 0; i <= 24; ++i) {
        const double a = i * 2.0 * std::numbers::pi / 24;
        glVertex2d(centreX + radius * std::cos(a), centreY + radius * std::sin(a));
    }
    glEnd();
}

void ring(int centreX, int centreY, int radius, Colour c) {
    colour(c);
    glBegin(GL_LINE_LOOP);
    // Stops at 23 because a line loop joins its last point to the first.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2.0 * std::numbers::pi / 24;
        // The half pixel centres the outline on the middle pixel, as vertex() does for lines.
        glVertex2d(centreX + 0.5 + radius * std::cos(a), centreY + 0.5 + radius * std::sin(a));
    }
    glEnd();
}

}  // namespace xpsim::widgets::art
