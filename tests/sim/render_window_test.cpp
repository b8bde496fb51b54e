// A legacy window's drawing and its text land where the window's geometry says.
#include <GL/gl.h>
#include <XPLMDisplay.h>
#include <XPLMGraphics.h>

#include <filesystem>
#include <random>
#include <string>

#include "font/font_metrics.h"
#include "font/glyphs.h"
#include "render_fixture.h"

namespace xpsim::testing {
namespace {

// Times 255 these are the whole numbers 51, 102 and 153, and no two channels are equal, so swapped
// channels would show.
constexpr float kFill[3] = {0.2f, 0.4f, 0.6f};
constexpr float kInk[3] = {1.0f, 1.0f, 0.0f};
// The text lies well inside the window of the fixture, so each pixel around its glyphs must show
// the fill.
constexpr int kTextX = 110, kTextY = 210;
const std::string kText = "Hq(7)!";

// Takes the rectangle from the window itself, not from constants, so the tests see what geometry
// the callback is really given. The text comes after the quad and so lies on top of it.
void fillAndWrite(XPLMWindowID window, void *) {
    int left, top, right, bottom;
    XPLMGetWindowGeometry(window, &left, &top, &right, &bottom);
    glColor3fv(kFill);
    glBegin(GL_QUADS);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glVertex2i(left, top);
    glEnd();
    // XPLMDrawString takes a pointer to non-const floats, so the constant colour is copied first.
    float ink[3] = {kInk[0], kInk[1], kInk[2]};
    XPLMDrawString(ink, kTextX, kTextY, kText.c_str(), nullptr, xplmFont_Basic);
}

void ignoreKey(XPLMWindowID, char, XPLMKeyFlags, char, void *, int) {}
int ignoreMouse(XPLMWindowID, int, int, XPLMMouseStatus, void *) { return 0; }

class RenderWindowTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The order is left, top, right, bottom with y growing upwards: 200 pixels wide and 100
        // high.
        window = XPLMCreateWindow(100, 300, 300, 200, 1, fillAndWrite, ignoreKey, ignoreMouse, nullptr);
    }
    XPLMWindowID window = nullptr;
};

TEST_F(RenderWindowTest, FillCoversExactlyTheWindowRectangle) {
    render::Image image;
    ASSERT_TRUE(render::capture(image));
    // The rectangle is half open: columns 100 to 299 and rows 200 to 299 are filled, while x = 300
    // and y = 300 are already outside.
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{100, 200, true},  {299, 299, true},  {100, 299, true}, {299, 200, true},
                 {200, 250, true},  {99, 250, false},  {300, 250, false}, {200, 199, false},
                 {200, 300, false}, {50, 700, false}};
    for (const Case &c : cases)
        EXPECT_EQ(sameColour(image.at(c.x, c.y), kFill), c.inside) << c.x << "," << c.y;
}

TEST_F(RenderWindowTest, TextIsDrawnGlyphByGlyphInItsCellsInTheGivenColour) {
    render::Image image;
    ASSERT_TRUE(render::capture(image));
    // Every pixel of each cell is ink exactly where the glyph has a bit, fill elsewhere;
    // the text stands on its baseline y, the cell reaching below it for descenders.
    const int kCellBottom = kTextY - render::glyphs::kBaselineRow;
    int inkPixels = 0;
    for (size_t i = 0; i < kText.size(); ++i) {
        const auto &rows = render::glyphs::bitmap(static_cast<unsigned char>(kText[i]));
        for (int row = 0; row < fonts::kCharHeight; ++row)
            for (int column = 0; column < fonts::kCharWidth; ++column) {
                // Row 0 of a glyph is its lowest, as y grows with the row.
                const int x = kTextX + int(i) * fonts::kCharWidth + column, y = kCellBottom + row;
                // The highest bit is the leftmost column: column 0 tests 0x80, column 3 tests
                // 0x10.
                const bool lit = rows[row] & (0x80 >> column);
                inkPixels += lit;
                EXPECT_TRUE(sameColour(image.at(x, y), lit ? kInk : kFill))
                    << "'" << kText[i] << "' at " << x << "," << y;
            }
    }
    // A glyph table of zeros would agree with a frame without text; the count rules that out.
    EXPECT_GT(inkPixels, 60);
    // Nothing of the text spills out of its cells.
    for (int y = kCellBottom - 3; y < kCellBottom + fonts::kCharHeight + 3; ++y)
        for (int x = kTextX - 3; x < kTextX + int(kText.size()) * fonts::kCharWidth + 3; ++x) {
            const bool inCells = y >= kCellBottom && y < kCellBottom + fonts::kCharHeight && x >= kTextX &&
                                 x < kTextX + int(kText.size()) * fonts::kCharWidth;
            // The pixels in the cells were checked above; here only the margin of three pixels
            // around them counts.
            if (!inCells) {
                EXPECT_TRUE(sameColour(image.at(x, y), kFill)) << x << "," << y;
            }
        }
}

TEST_F(RenderWindowTest, ScreenshotFileIsUprightAndMatchesTheFrame) {
    // The random number keeps runs at the same time from sharing one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("render_window_" + std::to_string(std::random_device{}()) + ".png");
    ASSERT_TRUE(render::screenshot(path.string()));
    render::Image file;
    ASSERT_TRUE(render::readPng(path.string(), file));
    // Removed before the checks on the content, so a failure there leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(file.width, 1024);
    ASSERT_EQ(file.height, 768);
    // The window's top edge (y = 299 from the bottom) is file row 768 - 1 - 299.
    const size_t row = 768 - 1 - 299, offset = (row * 1024 + 150) * 3;
    // Reads the buffer directly, three bytes a pixel from the top row down, here at row 468. The
    // two checks after it use at(), which counts y from the bottom, and must find the same edge.
    EXPECT_TRUE(sameColour({file.rgb[offset], file.rgb[offset + 1], file.rgb[offset + 2]}, kFill));
    EXPECT_TRUE(sameColour(file.at(150, 299), kFill));
    EXPECT_FALSE(sameColour(file.at(150, 300), kFill));
}

TEST_F(RenderWindowTest, TextCutByTheScreenEdgeStillShowsItsVisiblePart) {
    // A lambda without captures is needed to pass as a plain callback, and it can reach only
    // statics. The flag is reset below because a static keeps its value when the test is repeated.
    static bool drawn;
    drawn = false;
    XPLMDestroyWindow(window);
    window = XPLMCreateWindow(0, 100, 200, 0, 1, [](XPLMWindowID, void *) {
        float ink[3] = {kInk[0], kInk[1], kInk[2]};
        // The string starts three cells left of the screen, so the first three letters are cut and
        // the last three fill x = 0 up to 3 * kCharWidth. The off-screen start must not drop the
        // whole string.
        XPLMDrawString(ink, -3 * fonts::kCharWidth, 50, "MMMMMM", nullptr, xplmFont_Basic);
        drawn = true;
    }, ignoreKey, ignoreMouse, nullptr);
    render::Image image;
    ASSERT_TRUE(render::capture(image));
    // Tells a callback that never ran from text that was drawn but lost.
    ASSERT_TRUE(drawn);
    int ink = 0;
    for (int y = 50; y < 60; ++y)
        for (int x = 0; x < 3 * fonts::kCharWidth; ++x) ink += sameColour(image.at(x, y), kInk);
    EXPECT_GT(ink, 30);
}

}  // namespace
}  // namespace xpsim::testing
