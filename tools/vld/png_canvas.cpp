// The plot as a picture: lines drawn with soft edges, text in the stand-in's bitmap font.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "canvas.h"
#include "cli.h"
#include "font/glyphs.h"
#include "platform/files.h"
#include "png/png_file.h"
#include "utf8_path.h"

namespace vld {

namespace {

// Keeps the whole picture in memory, row by row from the top, starting as plain background, and
// writes a file only in save. Lines and text pass through blend, which drops pixels outside the
// picture; box clips its own range and overwrites what is there. What is drawn later lies on top,
// so the order of calls matters.
class PngCanvas : public Canvas {
public:
    PngCanvas(int width, int height, Colour background)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), background) {}

    // A single point becomes a segment of no length, which comes out as a round dot; an empty list
    // draws nothing.
    void polyline(const std::vector<Point> &points, Colour colour, double width) override {
        for (size_t k = 1; k < points.size(); ++k) segment(points[k - 1], points[k], colour, width);
        if (points.size() == 1) segment(points[0], points[0], colour, width);
    }

    void box(double x, double y, double width, double height, Colour fill) override {
        // Edges are rounded to whole pixels and the far edge is left out, so boxes sharing an edge
        // neither overlap nor leave a gap: x = 2.4 with width 3.2 fills columns 2 to 5. A box
        // outside the picture gives an empty range.
        const int x0 = std::max(0, static_cast<int>(std::lround(x))), y0 = std::max(0, static_cast<int>(std::lround(y)));
        const int x1 = std::min(width_, static_cast<int>(std::lround(x + width)));
        const int y1 = std::min(height_, static_cast<int>(std::lround(y + height)));
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) pixels_[static_cast<size_t>(py * width_ + px)] = fill;
    }

    void text(double x, double y, const std::string &text, Colour colour, Anchor anchor, int size) override {
        double left = x;
        if (anchor == Anchor::kMiddle) left -= textWidth(text, size) / 2;
        if (anchor == Anchor::kEnd) left -= textWidth(text, size);
        const int baseline = static_cast<int>(std::lround(y));
        int cell_x = static_cast<int>(std::lround(left));
        for (const char c : text) {
            // The cast keeps bytes above 127 from turning into negative glyph numbers.
            const auto &bitmap = xpsim::render::glyphs::bitmap(static_cast<unsigned char>(c));
            // With size 2 and the baseline at 100, row kBaselineRow fills pixel rows 98 and 99,
            // just above the baseline; the row below it starts at 100.
            for (int row = 0; row < xpsim::fonts::kCharHeight; ++row) {
                // Rows count from the bottom, with the baseline kBaselineRow rows up.
                const int top = baseline - (row - xpsim::render::glyphs::kBaselineRow + 1) * size;
                for (int column = 0; column < 8; ++column) {
                    // The highest bit is the leftmost column; clear bits leave the background as
                    // it was.
                    if ((bitmap[static_cast<size_t>(row)] & (0x80 >> column)) == 0) continue;
                    for (int dy = 0; dy < size; ++dy)
                        for (int dx = 0; dx < size; ++dx) blend(cell_x + column * size + dx, top + dy, colour, 1.0);
                }
            }
            cell_x += xpsim::fonts::kCharWidth * size;
        }
    }

    void save(const std::string &path) override {
        std::vector<unsigned char> rgb;
        rgb.reserve(pixels_.size() * 3);
        for (const Colour &c : pixels_) rgb.insert(rgb.end(), {c.r, c.g, c.b});
        // Into a temporary file, moved into place only when whole.
        const std::string temporary = path + ".tmp";
        // With an error code, rename reports failure instead of throwing, so the temporary file
        // can be removed first. Both results are tested below, as the code stays clear when the
        // writing itself failed.
        std::error_code error;
        const bool written = WritePngFile(temporary, width_, height_, rgb);
        if (written) std::filesystem::rename(Utf8Path(temporary), Utf8Path(path), error);
        if (!written || error) {
            RemoveFile(temporary.c_str());
            throw InputError(path + ": the picture could not be written");
        }
    }

private:
    void blend(int x, int y, Colour colour, double alpha) {
        // Text arrives here unclipped, so this test is what keeps its writes inside the array.
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0.0) return;
        Colour &p = pixels_[static_cast<size_t>(y * width_ + x)];
        auto mix = [alpha](uint8_t under, uint8_t over) {
            // The difference may be negative: 200 under 0 at alpha 0.25 gives 150. Capping alpha
            // at 1 keeps the result between the two colours.
            return static_cast<uint8_t>(std::lround(under + (over - under) * std::min(alpha, 1.0)));
        };
        p = {mix(p.r, colour.r), mix(p.g, colour.g), mix(p.b, colour.b)};
    }

    // Every pixel near the segment takes the colour by how much of it the line covers.
    void segment(Point a, Point b, Colour colour, double width) {
        // Cover ends at width / 2 + 0.5 from the line, so this margin takes in every pixel
        // touched.
        const double reach = width / 2 + 1;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) {
                const double cx = px + 0.5, cy = py + 0.5;
                // The nearest point of the segment to the pixel's centre; clamping t rounds the
                // ends, and a segment of no length avoids dividing by zero.
                const double t = length2 > 0 ? std::clamp(((cx - a.x) * dx + (cy - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
                const double distance = std::hypot(cx - (a.x + t * dx), cy - (a.y + t * dy));
                // Cover fades over one pixel across the edge: for width 2 it is 1 at distance 0.5,
                // 0.5 at 1 and 0 at 1.5.
                const double coverage = std::clamp(width / 2 + 0.5 - distance, 0.0, 1.0);
                // Where segments of one line meet, a pixel keeps its stronger cover.
                if (coverage > 0.0) blend(px, py, colour, coverage);
            }
        }
    }

    int width_, height_;
    std::vector<Colour> pixels_;
};

}  // namespace

std::unique_ptr<Canvas> MakePngCanvas(int width, int height, Colour background) {
    return std::make_unique<PngCanvas>(width, height, background);
}

}  // namespace vld
