// Without an OpenGL context every callback still runs and nothing pretends to have pixels.
#include <GL/gl.h>
#include <XPLMDisplay.h>
#include <XPLMGraphics.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "font/font_metrics.h"
#include "host/datarefs.h"
#include "host/host.h"
#include "render/render.h"

namespace xpsim::testing {
namespace {

// Runs the render layer without an OpenGL context and checks that frames still reach the draw
// callbacks and windows while pictures fail. The callbacks append a label to this list and then
// draw, so its order is the order of the frame. SetUp empties it and expects render::init(false)
// to fail. The last test shuts down and gets a context with a plain init().
std::vector<std::string> calls;

// Draws as a plug-in does, GL and SDK alike; with no context current these must do nothing.
void drawLikeAPlugIn() {
    XPLMSetGraphicsState(0, 1, 0, 0, 1, 0, 0);
    XPLMBindTexture2d(XPLMGetTexture(xplm_Tex_GeneralInterface), 0);
    glPushMatrix();
    glTranslated(10, 20, 30);
    glColor3f(1, 1, 1);
    glRasterPos2i(0, 0);
    const GLubyte bits[13] = {};
    glBitmap(8, 13, 0, 2, 10, 0, bits);
    glBegin(GL_LINES);
    glVertex2i(0, 0);
    glVertex2i(10, 10);
    glEnd();
    glPopMatrix();
    float ink[3] = {1, 0, 0};
    XPLMDrawString(ink, 5, 5, "no pixels", nullptr, xplmFont_Basic);
    XPLMDrawNumber(ink, 5, 20, 1.5, 2, 1, 0, xplmFont_Basic);
}

int recordPhase(XPLMDrawingPhase phase, int before, void *) {
    // The label is the phase number and the side of the phase, such as "31 after" for a modern 3-D
    // callback registered with before = 0.
    calls.push_back(std::to_string(phase) + (before ? " before" : " after"));
    drawLikeAPlugIn();
    return 1;
}

void recordWindow(XPLMWindowID, void *) {
    calls.push_back("window");
    drawLikeAPlugIn();
}
// This handler and the next only fill the key and mouse arguments of XPLMCreateWindow.
void ignoreKey(XPLMWindowID, char, XPLMKeyFlags, char, void *, int) {}
int ignoreMouse(XPLMWindowID, int, int, XPLMMouseStatus, void *) { return 0; }

class RenderNoContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetHost();
        calls.clear();
        EXPECT_FALSE(render::init(false));
    }
    void TearDown() override {
        // Also gives up the context that the last test obtains, so the next test starts without
        // one.
        render::shutdown();
        resetHost();
    }
};

TEST_F(RenderNoContextTest, FramesStillCallEveryCallbackAndScreenshotsFail) {
    EXPECT_FALSE(render::available());
    ASSERT_EQ(glGetString(GL_VERSION), nullptr) << "no context is current: GL calls go nowhere";
    XPLMRegisterDrawCallback(recordPhase, xplm_Phase_Modern3D, 0, nullptr);
    XPLMRegisterDrawCallback(recordPhase, xplm_Phase_Window, 1, nullptr);
    XPLMCreateWindow(10, 60, 60, 10, 1, recordWindow, ignoreKey, ignoreMouse, nullptr);
    render::drawFrame();
    // The 3-D phase comes first, then the callback before the window phase, then the window
    // itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"31 after", "50 before", "window"}));

    const auto path = std::filesystem::temp_directory_path() / "xpsim_render_no_context.png";
    // A picture left by an earlier run would make the check for its absence fail.
    std::filesystem::remove(path);
    EXPECT_FALSE(render::screenshot(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Three calls from drawFrame and three from the screenshot; the capture comes after this
    // count.
    EXPECT_EQ(calls.size(), 6u) << "the screenshot's frame still ran the callbacks";
    render::Image image;
    EXPECT_FALSE(render::capture(image));
}

TEST_F(RenderNoContextTest, QueriesStillAnswer) {
    EXPECT_NE(XPLMGetTexture(xplm_Tex_GeneralInterface), 0);
    int width = 0, height = 0;
    XPLMGetFontDimensions(xplmFont_Basic, &width, &height, nullptr);
    EXPECT_EQ(width, fonts::kCharWidth);
    EXPECT_EQ(height, fonts::kCharHeight);
    double x, y;
    // The projection is worked out without a context, so it must succeed here too.
    EXPECT_TRUE(render::projectToScreen(0, 0, 0, x, y));
}

TEST_F(RenderNoContextTest, AContextCanBeHadAfterAShutdown) {
    render::shutdown();
    // The failed init in SetUp must not keep a later one from succeeding.
    ASSERT_TRUE(render::init());
    EXPECT_TRUE(render::available());
    EXPECT_NE(XPLMGetTexture(xplm_Tex_GeneralInterface), 0);
}

}  // namespace
}  // namespace xpsim::testing
