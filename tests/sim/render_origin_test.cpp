// Ground, sky and aircraft are drawn right wherever the user is: the local origin moves with
// the user, and the ground falls away with the Earth's curve.
#include <XPLMGraphics.h>

#include <cmath>
#include <string>

#include "host/display.h"
#include "host/world.h"
#include "render_fixture.h"

namespace xpsim::testing {
namespace {

constexpr float kLine[3] = {0.3f, 0.34f, 0.3f};  // the line from an aircraft down to the ground

bool Ground(render::Image::Pixel p) { return p.g > p.r && p.g > p.b; }
bool Sky(render::Image::Pixel p) { return p.b > p.g && p.g > p.r && p.b > 180; }

class OriginRenderTest : public RenderTest {
protected:
    // The user at the point, a traffic aircraft 600 m ahead (north) and 150 m higher, the camera
    // behind the user.
    void PutScene(double latitude, double longitude) {
        world::setUserPosition(latitude, longitude, 300.0, 0.0);
        world::recentreOnUser();
        double x, y, z;
        XPLMWorldToLocal(latitude + 600.0 / 111e3, longitude, 450.0, &x, &y, &z);
        const std::string p = "sim/multiplayer/position/plane1_";
        datarefs::set(p + "x", x);
        datarefs::set(p + "y", y);
        datarefs::set(p + "z", z);
        traffic_ = {x, y, z};
        render::Camera &c = render::camera();
        c.followUser = true;
        c.x = 0, c.y = 60, c.z = 500;
        c.targetX = 0, c.targetY = 60, c.targetZ = -600;
    }
    struct {
        double x, y, z;
    } traffic_{};
};

TEST_F(OriginRenderTest, NearTheStartAnd9000KilometresAwayTheSceneHasGroundSkyAndTraffic) {
    const struct {
        const char *where;
        double latitude, longitude;
    } places[] = {{"near the start", 37.63, -122.38}, {"9,000 km away", 50.03, 8.57}};
    for (const auto &place : places) {
        SCOPED_TRACE(place.where);
        PutScene(place.latitude, place.longitude);
        render::Image image;
        ASSERT_TRUE(render::capture(image));
        EXPECT_TRUE(Ground(image.at(512, 5))) << "ground at the bottom";
        EXPECT_TRUE(Sky(image.at(512, 760))) << "sky at the top";
        double sx, sy;
        ASSERT_TRUE(render::projectToScreen(traffic_.x, traffic_.y, traffic_.z, sx, sy));
        ASSERT_GT(sy, 384) << "the traffic above the horizon";
        const render::Image::Pixel at = image.at(int(sx), int(sy));
        EXPECT_FALSE(Sky(at) || Ground(at)) << "the traffic is drawn where it is";
        // Its height line goes down to the ground, never up to the top edge.
        for (int y = int(sy) + 30; y < display::kScreenHeight; y += 10)
            EXPECT_FALSE(sameColour(image.at(int(sx), y), kLine, 6)) << "a line above the aircraft at " << y;
        EXPECT_LE(std::hypot(datarefs::get("sim/flightmodel/position/local_x"),
                             datarefs::get("sim/flightmodel/position/local_z")),
                  kDefaultOriginShiftMetres)
            << "the user near the origin";
    }
}

}  // namespace
}  // namespace xpsim::testing
