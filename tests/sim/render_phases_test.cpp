// The frame calls the drawing phases in the simulator's order: the scene, the airplanes phase
// on top of the aircraft, then the windows.
#include <GL/gl.h>
#include <XPLMDisplay.h>

#include <string>
#include <vector>

#include "render_fixture.h"

namespace xpsim::testing {
namespace {

// Grows over all frames of a test; record and recordWindow append to it and only SetUp clears it.
std::vector<std::string> calls;
// Makes record answer 0 to the before call of the airplanes phase. SetUp turns it off again, since
// it outlives a test.
bool suppressAirplanes = false;
// Filled by readUserPixel in the middle of a frame and read by the test once drawFrame has
// returned.
render::Image::Pixel userPixelAfterAirplanes;

int record(XPLMDrawingPhase phase, int before, void *) {
    calls.push_back(std::to_string(phase) + (before ? " before" : " after"));
    // The conditional takes the whole && chain as its condition, so 0 is returned only when all
    // three parts hold; every other call gets 1.
    return phase == xplm_Phase_Airplanes && before && suppressAirplanes ? 0 : 1;
}

// Reads the framebuffer while the frame is still being drawn, so it shows what was there when the
// callback ran. A finished picture could not tell whether the aircraft came before or after the
// callback.
int readUserPixel(XPLMDrawingPhase, int, void *) {
    double x, y;
    render::projectToScreen(0, 100, 0, x, y);
    unsigned char rgb[3] = {};
    // Projection and glReadPixels both count y from the bottom, so no flip is needed. One pixel of
    // GL_RGB fills exactly the three bytes.
    glReadPixels(int(x), int(y), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    userPixelAfterAirplanes = {rgb[0], rgb[1], rgb[2]};
    return 1;
}

void recordWindow(XPLMWindowID, void *) { calls.push_back("window"); }
void ignoreKey(XPLMWindowID, char, XPLMKeyFlags, char, void *, int) {}
int ignoreMouse(XPLMWindowID, int, int, XPLMMouseStatus, void *) { return 0; }

class RenderPhasesTest : public OpenGLRenderTest {
protected:
    void SetUp() override {
        OpenGLRenderTest::SetUp();
        calls.clear();
        suppressAirplanes = false;
        // The same height as the point (0, 100, 0) that readUserPixel projects; the two must
        // change together.
        datarefs::set("sim/flightmodel/position/local_y", 100);
    }
};

TEST_F(RenderPhasesTest, PhasesRunInTheSimulatorsOrderEachFrame) {
    // Phases are registered out of order, and after before before, so the order in the log can
    // only come from the frame itself.
    for (int phase : {xplm_Phase_Window, xplm_Phase_Modern3D, xplm_Phase_Airplanes, xplm_Phase_Terrain,
                      xplm_Phase_LastScene, xplm_Phase_FirstScene})
        for (int before : {0, 1}) ASSERT_EQ(XPLMRegisterDrawCallback(record, phase, before, nullptr), 1);
    XPLMCreateWindow(10, 60, 60, 10, 1, recordWindow, ignoreKey, ignoreMouse, nullptr);
    const std::vector<std::string> frame = {
        "0 before",  "0 after",  "5 before",  "5 after",  "25 before", "25 after", "30 before",
        "30 after",  "31 before", "31 after", "50 before", "window",    "50 after"};
    // The log is not cleared between frames, so the expectation is the 13 entries of one frame
    // repeated: 13 after the first and 26 after the second.
    for (int i = 1; i <= 2; ++i) {
        render::drawFrame();
        std::vector<std::string> expected;
        for (int f = 0; f < i; ++f) expected.insert(expected.end(), frame.begin(), frame.end());
        EXPECT_EQ(calls, expected) << "frame " << i;
    }
}

TEST_F(RenderPhasesTest, AirplanesPhaseAfterCallbackSeesTheAircraftAlreadyDrawn) {
    XPLMRegisterDrawCallback(readUserPixel, xplm_Phase_Airplanes, 0, nullptr);
    XPLMRegisterDrawCallback(record, xplm_Phase_Airplanes, 1, nullptr);
    render::drawFrame();
    const auto drawn = userPixelAfterAirplanes;
    EXPECT_GT(drawn.r, drawn.b + 60) << "the user's aircraft is orange";

    suppressAirplanes = true;  // a before callback answering 0 keeps the simulator's drawing out
    // The after callback must still run although the drawing was suppressed. Otherwise the stored
    // pixel would keep the orange of the first frame and the check below would fail.
    render::drawFrame();
    const auto suppressed = userPixelAfterAirplanes;
    EXPECT_LT(suppressed.r, suppressed.b + 30) << "sky or ground behind it";
}

TEST_F(RenderPhasesTest, StateLeftByAPlugInDoesNotReachTheWindows) {
    // Leaves depth testing, texturing, an identity projection and a black colour behind on
    // purpose. Under that projection the window's pixel coordinates would lie far outside the -1
    // to 1 view and nothing of it would show.
    XPLMRegisterDrawCallback([](XPLMDrawingPhase, int, void *) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glColor3f(0, 0, 0);
        return 1;
    }, xplm_Phase_Airplanes, 0, nullptr);
    // Static, because the window callback is a lambda without captures, as a plain function
    // pointer requires.
    static float colour[3] = {0.9f, 0.1f, 0.9f};
    XPLMCreateWindow(400, 400, 500, 300, 1, [](XPLMWindowID, void *) {
        glColor3fv(colour);
        glBegin(GL_QUADS);
        glVertex2i(400, 300);
        glVertex2i(500, 300);
        glVertex2i(500, 400);
        glVertex2i(400, 400);
        glEnd();
    }, ignoreKey, ignoreMouse, nullptr);
    render::Image image;
    ASSERT_TRUE(render::capture(image));
    EXPECT_TRUE(sameColour(image.at(400, 300), colour));
    EXPECT_TRUE(sameColour(image.at(499, 399), colour));
    // The right edge is exclusive: a quad from 400 to 500 fills columns 400 to 499.
    EXPECT_FALSE(sameColour(image.at(500, 350), colour));
}

}  // namespace
}  // namespace xpsim::testing
