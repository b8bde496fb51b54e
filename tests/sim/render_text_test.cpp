// Font metrics, text layout and number formatting.
#include <GL/gl.h>
#include <XPLMDisplay.h>
#include <XPLMGraphics.h>

#include <string>
#include <vector>

#include "font/font_metrics.h"
#include "render/text.h"
#include "render_fixture.h"

namespace xpsim::testing {
namespace {

TEST(RenderFontTest, FontDimensionsAreTheCellOfBothFonts) {
    for (int font : {xplmFont_Basic, xplmFont_Menus}) {
        int width = 0, height = 0, digitsOnly = -1;
        XPLMGetFontDimensions(font, &width, &height, &digitsOnly);
        EXPECT_EQ(width, fonts::kCharWidth);
        EXPECT_EQ(height, fonts::kCharHeight);
        EXPECT_EQ(digitsOnly, 0);
        XPLMGetFontDimensions(font, nullptr, nullptr, nullptr);  // each output may be left out
    }
    // The given length bounds the measurement, not the terminator: 5 characters of "Hello, world"
    // measure as "Hello", and a length of 0 gives no width.
    EXPECT_EQ(XPLMMeasureString(xplmFont_Basic, "Hello, world", 5), 5.0f * fonts::kCharWidth);
    EXPECT_EQ(XPLMMeasureString(xplmFont_Menus, "not terminated", 3), 3.0f * fonts::kCharWidth);
    EXPECT_EQ(XPLMMeasureString(xplmFont_Basic, "", 0), 0.0f);
}

// Widths are written as 7 pixels times a number of characters. At 7 * 7, "one two" just fits and
// the blank at the break belongs to neither line; at 7 * 8 the extra cell is still too little for
// "three". A word wider than the line is cut by characters, a newline is no break, and an empty
// text still gives one empty line.
TEST(RenderFontTest, WordWrapBreaksAtBlanksWithinTheWidth) {
    struct Case {
        const char *text;
        int width;  // pixels; 0 for none
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 7 * 7, {"one two", "three"}},
        {"one two three", 7 * 8, {"one two", "three"}},
        {"one two three", 7 * 13, {"one two three"}},
        {"abcdefghij", 7 * 4, {"abcd", "efgh", "ij"}},
        {"a\nb", 7 * 10, {"a\nb"}},
        {"", 7 * 3, {""}},
    };
    for (const Case &c : cases) {
        // Width 0 stands for a null pointer, with which the text must stay on one line.
        const int *width = c.width ? &c.width : nullptr;
        std::vector<std::string> lines;
        for (auto line : render::text::layout(c.text, width)) lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
    }
}

struct NumberCase {
    double value;
    int digits, decimals, showSign;
    const char *text;
};
// The window is created without a refcon, so the test hands each case to the draw callback here.
// It must be set before a capture, as the callback reads through it.
const NumberCase *currentNumber;

void drawNumberAndText(XPLMWindowID, void *) {
    float ink[3] = {1, 1, 1};
    XPLMDrawNumber(ink, 10, 10, currentNumber->value, currentNumber->digits,
                   currentNumber->decimals, currentNumber->showSign, xplmFont_Basic);
    // The reference text has the same x and stands 30 pixels higher, so equal output means equal
    // pixels at a fixed offset.
    XPLMDrawString(ink, 10, 40, currentNumber->text, nullptr, xplmFont_Basic);
}
void ignoreKey(XPLMWindowID, char, XPLMKeyFlags, char, void *, int) {}
int ignoreMouse(XPLMWindowID, int, int, XPLMMouseStatus, void *) { return 0; }

using RenderNumberTest = RenderTest;

TEST_F(RenderNumberTest, DrawNumberDrawsTheFormattedText) {
    // The digits are a minimum: 3 pads to "003", while 2 does not cut 12345. A small negative
    // value that rounds to zero gets a plus sign.
    const NumberCase cases[] = {{3.14159, 3, 2, 0, "003.14"}, {-2.5, 1, 1, 0, "-2.5"},
                                {42, 2, 0, 1, "+42"},         {12345, 2, 0, 0, "12345"},
                                {-0.001, 1, 2, 1, "+0.00"}};
    XPLMCreateWindow(0, 100, 300, 0, 1, drawNumberAndText, ignoreKey, ignoreMouse, nullptr);
    for (const NumberCase &c : cases) {
        currentNumber = &c;
        render::Image image;
        ASSERT_TRUE(render::capture(image));
        // Counts the lit pixels of the reference text; without it two blank strips would compare
        // as equal.
        int ink = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 10 + 7 * 8; ++x) {
                ink += image.at(x, 40 + y).r == 255;
                ASSERT_EQ(image.at(x, 10 + y).r, image.at(x, 40 + y).r) << c.text << " at " << x;
            }
        EXPECT_GT(ink, 10) << c.text;
    }
}

}  // namespace
}  // namespace xpsim::testing
