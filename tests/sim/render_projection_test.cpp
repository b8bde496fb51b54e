// The 3-D view: aircraft are drawn where their datarefs put them, and a plug-in's raster
// position at the same local point lands on them, as the aircraft number labels need.
#include <GL/gl.h>
#include <XPLMDisplay.h>
#include <XPLMGraphics.h>

#include <cmath>
#include <string>
#include <utility>

#include "render_fixture.h"

namespace xpsim::testing {
namespace {

// The traffic's position, shared by placeTraffic, the projection checks and drawLabel. They have
// to agree on the point, or the label and the aircraft would no longer be expected at the same
// pixel.
constexpr double kPlaneX = 2500, kPlaneY = 400, kPlaneZ = -1800;
constexpr int kPlane = 3;
constexpr float kLabel[3] = {1, 0, 1};

// Index 3 gives names such as sim/multiplayer/position/plane3_x. The fixture uses indices 1 to 19.
void placeTraffic(int index, double x, double y, double z, double heading) {
    const std::string p = "sim/multiplayer/position/plane" + std::to_string(index) + "_";
    datarefs::set(p + "x", x);
    datarefs::set(p + "y", y);
    datarefs::set(p + "z", z);
    datarefs::set(p + "psi", heading);
}

// What the plug-in's label drawing does: raster position at a local point, a bitmap on it.
int drawLabel(XPLMDrawingPhase, int, void *) {
    static const GLubyte block[13 * 1] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // With fog, texturing, lighting, blending and depth testing off, the label keeps its exact
    // colour and the aircraft cannot hide it.
    XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
    // Each row of the bitmap is one byte. Under OpenGL's default alignment of 4, glBitmap would
    // step four bytes per row and read past the 13 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPushMatrix();
    glTranslated(kPlaneX, kPlaneY, kPlaneZ);
    // The colour has to be set before glRasterPos, which stores the current colour with the raster
    // position; a later change would not reach the bitmap.
    glColor3fv(kLabel);
    glRasterPos2i(0, 0);
    // The origin (0, 2) puts the lowest two of the 13 rows below the raster position.
    glBitmap(8, 13, 0, 2, 10, 0, block);
    glPopMatrix();
    return 1;
}

class RenderProjectionTest : public OpenGLRenderTest {
protected:
    void SetUp() override {
        OpenGLRenderTest::SetUp();
        config().totalAircraft = 20;
        for (int i = 1; i < 20; ++i) placeTraffic(i, -30000, 5000, 30000, 0);  // far behind the camera
        // Comes after the loop, which has parked this aircraft with the others.
        placeTraffic(kPlane, kPlaneX, kPlaneY, kPlaneZ, 90);
        auto &c = render::camera();
        c.x = kPlaneX - 900, c.y = kPlaneY + 250, c.z = kPlaneZ + 1200;
        // The camera aims 200 beside the aircraft, so the aircraft is off the centre of the
        // picture and a projection that always answered the centre would not pass.
        c.targetX = kPlaneX + 200, c.targetY = kPlaneY, c.targetZ = kPlaneZ;
    }
};

TEST_F(RenderProjectionTest, TrafficIsDrawnAtItsProjectedPosition) {
    double x, y;
    ASSERT_TRUE(render::projectToScreen(kPlaneX, kPlaneY, kPlaneZ, x, y));
    // Keeps the samples 80 pixels to either side, taken below, inside the 1024 pixel wide picture.
    ASSERT_GT(x, 100);
    ASSERT_LT(x, 924);
    render::Image withPlane, without;
    ASSERT_TRUE(render::capture(withPlane));
    // Parks the aircraft with the rest of the traffic, so the second picture differs from the
    // first only by its absence.
    placeTraffic(kPlane, -30000, 5000, 30000, 0);
    ASSERT_TRUE(render::capture(without));

    const auto centre = withPlane.at(int(x), int(y));
    EXPECT_GT(centre.b, centre.g) << "the blue-grey airframe, not the green ground";
    const auto empty = without.at(int(x), int(y));
    EXPECT_GT(std::abs(centre.r - empty.r) + std::abs(centre.g - empty.g) + std::abs(centre.b - empty.b), 60);
    // Well away from it the two pictures agree.
    for (auto [dx, dy] : {std::pair{0, 60}, {80, 0}, {-80, 0}, {0, -60}})
        EXPECT_EQ(withPlane.at(int(x) + dx, int(y) + dy).b, without.at(int(x) + dx, int(y) + dy).b)
            << dx << "," << dy;
}

TEST_F(RenderProjectionTest, ARasterPositionAtTheAircraftLandsOnIt) {
    XPLMRegisterDrawCallback(drawLabel, xplm_Phase_Airplanes, 0, nullptr);
    double x, y;
    ASSERT_TRUE(render::projectToScreen(kPlaneX, kPlaneY, kPlaneZ, x, y));
    render::Image image;
    ASSERT_TRUE(render::capture(image));
    // The bitmap's lower left corner is the raster position less its origin: a point at y = 300.7
    // gives 300 - 2 = 298.
    const int left = int(std::floor(x)), bottom = int(std::floor(y)) - 2;
    // Checks only the inside of the 8 by 13 block, leaving out its outermost pixels so that
    // rounding by one pixel does not matter.
    for (int dy = 1; dy < 12; ++dy)
        for (int dx = 1; dx < 7; ++dx)
            EXPECT_TRUE(sameColour(image.at(left + dx, bottom + dy), kLabel)) << dx << "," << dy;
    // Two pixels left of the block, and below it column 10, are both clear of its columns 0 to 7.
    EXPECT_FALSE(sameColour(image.at(left - 2, bottom + 6), kLabel));
    EXPECT_FALSE(sameColour(image.at(left + 10, bottom + 6), kLabel));
}

TEST_F(RenderProjectionTest, CameraFollowingTheUserKeepsItAtTheCentre) {
    datarefs::set("sim/flightmodel/position/local_x", 500);
    datarefs::set("sim/flightmodel/position/local_y", 50);
    datarefs::set("sim/flightmodel/position/local_z", 500);
    // Drops the position and target set by SetUp, which point at the traffic.
    render::camera() = {};
    render::camera().followUser = true;
    // With followUser on, these are offsets from the aircraft: the camera stands at z = 500 + 150
    // = 650, which is why the point at z = 800 below lies behind it.
    render::camera().x = 0, render::camera().y = 40, render::camera().z = 150;
    double x, y;
    ASSERT_TRUE(render::projectToScreen(500, 50, 500, x, y));
    EXPECT_NEAR(x, 512, 1e-6);
    EXPECT_NEAR(y, 384, 1e-6);
    EXPECT_FALSE(render::projectToScreen(500, 50, 800, x, y)) << "behind the camera";
    render::Image image;
    ASSERT_TRUE(render::capture(image));
    const auto centre = image.at(512, 384);
    EXPECT_GT(centre.r, centre.b + 60) << "the user's orange aircraft";
}

}  // namespace
}  // namespace xpsim::testing
