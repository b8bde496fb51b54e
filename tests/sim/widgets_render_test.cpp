// A window with a button and a caption, rendered: their pixels lie where their geometry says.
#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include "font/font_metrics.h"
#include "render_fixture.h"
#include "widgets/art.h"

namespace xpsim::testing {
namespace {

bool is(render::Image::Pixel p, const widgets::art::Colour &c) {
    const float rgb[3] = {c.r, c.g, c.b};
    return sameColour(p, rgb);
}

class WidgetRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        window = XPCreateWidget(100, 500, 400, 300, 1, "Window", 1, nullptr, xpWidgetClass_MainWindow);
        XPCreateWidget(150, 450, 250, 430, 1, " OK", 0, window, xpWidgetClass_Button);
        XPCreateWidget(150, 420, 250, 400, 1, "Speed", 0, window, xpWidgetClass_Caption);
        ASSERT_TRUE(render::capture(image));
    }
    XPWidgetID window = nullptr;
    render::Image image;
};

TEST_F(WidgetRenderTest, WindowBarButtonAndCaptionAreWhereTheirBoxesAre) {
    using namespace widgets::art;
    EXPECT_TRUE(is(image.at(120, 350), palette::face));
    EXPECT_TRUE(is(image.at(110, 491), palette::dragBar));
    EXPECT_FALSE(is(image.at(99, 350), palette::face));
    EXPECT_FALSE(is(image.at(120, 299), palette::face));
    // The button's face on both sides of its centred text, its frame on its edges.
    EXPECT_TRUE(is(image.at(155, 440), palette::buttonFace));
    EXPECT_TRUE(is(image.at(245, 440), palette::buttonFace));
    EXPECT_TRUE(is(image.at(150, 440), palette::outline));
    EXPECT_TRUE(is(image.at(250, 440), palette::outline));
    EXPECT_TRUE(is(image.at(200, 452), palette::face));

    // Caption ink: only inside the text's cells, which start at the caption's left edge; the
    // capitals are centred in its height (baseline 407), the cells reach two rows below.
    const float ink[3] = {textDark[0], textDark[1], textDark[2]};
    int inkInside = 0, inkOutside = 0;
    for (int y = 395; y <= 425; ++y)
        for (int x = 140; x <= 260; ++x) {
            if (!sameColour(image.at(x, y), ink)) continue;
            const bool inCells = x >= 150 && x < 150 + 5 * fonts::kCharWidth && y >= 405 &&
                                 y < 405 + fonts::kCharHeight;
            (inCells ? inkInside : inkOutside)++;
        }
    EXPECT_GT(inkInside, 30);
    EXPECT_EQ(inkOutside, 0);
}

TEST_F(WidgetRenderTest, AHiddenWindowLeavesNoPixels) {
    XPHideWidget(window);
    ASSERT_TRUE(render::capture(image));
    EXPECT_FALSE(is(image.at(120, 350), widgets::art::palette::face));
    EXPECT_FALSE(is(image.at(155, 440), widgets::art::palette::buttonFace));
}

}  // namespace
}  // namespace xpsim::testing
