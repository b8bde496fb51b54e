// What a plot draws on: lines, filled boxes and text, in pixels from the top left, saved
// as a PNG picture or an SVG drawing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vld {

struct Colour {
    uint8_t r, g, b;
};

struct Point {
    double x, y;
};

enum class Anchor { kStart, kMiddle, kEnd };

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void polyline(const std::vector<Point> &points, Colour colour, double width) = 0;
    virtual void box(double x, double y, double width, double height, Colour fill) = 0;
    // Text standing on its baseline at y; size 1 is the small font, 2 the large one.
    virtual void text(double x, double y, const std::string &text, Colour colour, Anchor anchor, int size) = 0;
    // InputError when the file cannot be written.
    virtual void save(const std::string &path) = 0;

    // Width in pixels of text at a size, the same on both canvases.
    static double textWidth(const std::string &text, int size);
    static double textHeight(int size);
};

std::unique_ptr<Canvas> MakePngCanvas(int width, int height, Colour background);
std::unique_ptr<Canvas> MakeSvgCanvas(int width, int height, Colour background);

}  // namespace vld
