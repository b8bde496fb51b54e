// The control panel on the stand-in's screen, saved for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "control_panel_scenario.h"
#include "render/render.h"

namespace {

using namespace scenario;
using xpsim::render::Image;

class ControlPanelPicture : public PanelScenario {
protected:
    void SetUp() override {
        Start(12100, "", true);
        if (!xpsim::render::available()) GTEST_SKIP() << "no OpenGL context";
    }
    // Saved where the test's temporary files go.
    void Save(const std::string &name) {
        const std::string path = ::testing::TempDir() + name;
        ASSERT_TRUE(sim().screenshot(path));
        std::printf("screenshot: %s\n", path.c_str());
    }
    // Pixels of the widget's rectangle that differ from its first pixel: something is drawn.
    static int Drawn(const Image &image, const xpsim::widgets::WidgetInfo &w) {
        const Image::Pixel ground = image.at(w.left + 1, w.bottom + 1);
        int count = 0;
        for (int y = w.bottom; y < w.top; ++y)
            for (int x = w.left; x < w.right; ++x) {
                const Image::Pixel p = image.at(x, y);
                if (p.r != ground.r || p.g != ground.g || p.b != ground.b) ++count;
            }
        return count;
    }
    // The darkest channel sum among the pixels of the rectangle: the caption's text.
    static int Darkest(const Image &image, const xpsim::widgets::WidgetInfo &w) {
        int darkest = 3 * 255;
        for (int y = w.bottom; y < w.top; ++y)
            for (int x = w.left; x < w.right; ++x) {
                const Image::Pixel p = image.at(x, y);
                darkest = std::min(darkest, p.r + p.g + p.b);
            }
        return darkest;
    }
};

TEST_F(ControlPanelPicture, PanelShowsItsWidgetsWithTheTransportControlsDisabled) {
    ASSERT_TRUE(Pick("Run"));
    sim().runFrames(2);
    Save("control_panel.png");
    Image image;
    ASSERT_TRUE(xpsim::render::capture(image));
    for (ControlPanelWidget w : {kLoadFileButton, kGotoButton, kSlotSelector, kLoadedBox, kUpArrow, kSkipIncField, kForwardButton, kProgressBar,
                          kLoopBox, kMonitorSelector, kAutoLoadBox}) {
        EXPECT_GT(Drawn(image, Widget(w)), 4) << w;
    }
    // Disabled captions are drawn lighter than the same caption enabled.
    EXPECT_GT(Darkest(image, Widget(kForwardButton)), Darkest(image, Widget(kLoadFileButton)));
}

}  // namespace
