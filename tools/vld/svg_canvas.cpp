// The plot as an SVG drawing: the same lines and text, as text.
#include <cstdio>

#include "canvas.h"
#include "font/glyphs.h"
#include "output_file.h"
#include "text_escape.h"

namespace vld {

// Each byte of the text takes one cell of the bitmap font, scaled by size.
double Canvas::textWidth(const std::string &text, int size) {
    return static_cast<double>(text.size() * xpsim::fonts::kCharWidth * static_cast<size_t>(size));
}

double Canvas::textHeight(int size) { return 7.0 * size; }

namespace {

// The buffer holds '#', six digits and the terminating zero, so each component has to lie within 0
// to 255.
std::string Hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Drawing calls append elements to body_ in the order they come, and SVG paints later elements
// over earlier ones. The svg element stays open until save().
class SvgCanvas : public Canvas {
public:
    SvgCanvas(int width, int height, Colour background) {
        char head[512];
        // The viewBox equals the size, so one drawing unit is one pixel. The doubled %% prints a
        // single percent sign.
        std::snprintf(head, sizeof head,
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                      "font-family=\"monospace\">\n<rect width=\"100%%\" height=\"100%%\" fill=\"%s\"/>\n",
                      width, height, width, height, Hex(background).c_str());
        body_ = head;
    }

    void polyline(const std::vector<Point> &points, Colour colour, double width) override {
        body_ += "<polyline fill=\"none\" stroke-linejoin=\"round\" stroke-linecap=\"round\" stroke=\"" + Hex(colour) +
                 "\" stroke-width=\"" + Number(width) + "\" points=\"";
        for (const Point &p : points) body_ += Number(p.x) + "," + Number(p.y) + " ";
        body_ += "\"/>\n";
    }

    void box(double x, double y, double width, double height, Colour fill) override {
        body_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) + "\" height=\"" +
                 Number(height) + "\" fill=\"" + Hex(fill) + "\"/>\n";
    }

    void text(double x, double y, const std::string &text, Colour colour, Anchor anchor, int size) override {
        // Indexed by the value of Anchor, so the order here must follow that of its enumerators.
        static const char *const kAnchors[] = {"start", "middle", "end"};
        // A monospace font whose advance matches the bitmap font's cell.
        body_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" fill=\"" + Hex(colour) + "\" font-size=\"" +
                 Number(10.0 * size) + "\" textLength=\"" + Number(textWidth(text, size)) + "\" text-anchor=\"" +
                 kAnchors[static_cast<int>(anchor)] + "\">" + XmlEscaped(text) + "</text>\n";
    }

    void save(const std::string &path) override {
        OutputFile out(path);
        // The closing tag goes into the written text and not into body_, so drawing can go on
        // after a save and be saved again.
        out.write(body_ + "</svg>\n");
        out.commit();
    }

private:
    // One decimal keeps long polylines short: 12.345 is written as 12.3.
    static std::string Number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value);
        return text;
    }

    std::string body_;
};

}  // namespace

std::unique_ptr<Canvas> MakeSvgCanvas(int width, int height, Colour background) {
    return std::make_unique<SvgCanvas>(width, height, background);
}

}  // namespace vld
