// The local frame: x east, y up, z south around the reference point, and back.
#include <XPLMGraphics.h>

#include <algorithm>
#include <cmath>

#include "host/datarefs.h"
#include "host/world.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

using LocalFrameTest = HostTest;

TEST_F(LocalFrameTest, AxesAreEastUpAndSouth) {
    const double lat = config().referenceLatitude, lon = config().referenceLongitude;
    double x, y, z;
    // The reference point itself is the origin. A height of 0 gives y = 0 because the default
    // reference elevation is 0.
    XPLMWorldToLocal(lat, lon, 0.0, &x, &y, &z);
    EXPECT_NEAR(x, 0.0, 1e-6);
    EXPECT_NEAR(y, 0.0, 1e-6);
    EXPECT_NEAR(z, 0.0, 1e-6);

    // Going north makes z negative. A hundredth of a degree of latitude is about 1.11 km, hence
    // the bounds of 1100 and 1120.
    XPLMWorldToLocal(lat + 0.01, lon, 0.0, &x, &y, &z);  // about 1.1 km north
    EXPECT_LT(z, -1100.0);
    EXPECT_GT(z, -1120.0);
    EXPECT_NEAR(x, 0.0, 0.5);

    XPLMWorldToLocal(lat, lon + 0.01, 0.0, &x, &y, &z);  // about 880 m east at 37.6 degrees
    EXPECT_GT(x, 870.0);
    EXPECT_LT(x, 890.0);
    // The tolerance is wide because a parallel of latitude bends away from a straight line east,
    // by about 5 cm at this distance.
    EXPECT_NEAR(z, 0.0, 0.5);

    // Straight above the reference point, height goes into y one for one.
    XPLMWorldToLocal(lat, lon, 300.0, &x, &y, &z);
    EXPECT_NEAR(y, 300.0, 1e-6);
}

TEST_F(LocalFrameTest, RoundTripsStayWithinAMillimetre) {
    const struct {
        double x, y, z;
    } points[] = {{0, 0, 0}, {1234.5, 30.0, -5678.9}, {-40000.0, 3000.0, 25000.0}, {1e5, 9000, 1e5}};
    for (const auto &p : points) {
        double lat, lon, alt, x, y, z;
        // Starts from local coordinates, so the error is measured in metres on each axis and not
        // in degrees, whose length in longitude changes with latitude.
        XPLMLocalToWorld(p.x, p.y, p.z, &lat, &lon, &alt);
        XPLMWorldToLocal(lat, lon, alt, &x, &y, &z);
        EXPECT_NEAR(x, p.x, 1e-3);
        EXPECT_NEAR(y, p.y, 1e-3);
        EXPECT_NEAR(z, p.z, 1e-3);
    }
}

// The way back is a quick formula: checked against the exact way out across a scenery area
// and every altitude an aircraft flies, at reference points from the equator to the pole.
TEST_F(LocalFrameTest, LocalToWorldIsWithinATenthOfAMillimetreEverywhereAroundTheOrigin) {
    // The last reference point is about 1.1 km from the pole, so the area of 200 km each way
    // reaches across it, where longitudes change abruptly.
    for (const double reference : {0.0, 37.6188, -66.5, 89.99}) {
        // Set without a resetHost(): the conversions have to follow the configuration as it stands
        // at each call.
        config().referenceLatitude = reference;
        // Keeps the largest error on any axis over 17 x 17 x 4 = 1156 points, so that each
        // reference point gives one check and not thousands.
        double worst = 0.0;
        for (double x = -200000.0; x <= 200000.0; x += 25000.0)
            for (double z = -200000.0; z <= 200000.0; z += 25000.0)
                for (const double y : {-400.0, 0.0, 3000.0, 15000.0}) {
                    double lat, lon, alt, bx, by, bz;
                    XPLMLocalToWorld(x, y, z, &lat, &lon, &alt);
                    XPLMWorldToLocal(lat, lon, alt, &bx, &by, &bz);
                    worst = std::max({worst, std::fabs(bx - x), std::fabs(by - y), std::fabs(bz - z)});
                }
        EXPECT_LT(worst, 1e-4) << "reference latitude " << reference;
    }
}

TEST_F(LocalFrameTest, TheFrameFollowsTheConfiguredReferencePoint) {
    config().referenceLatitude = 51.47;
    config().referenceLongitude = -0.46;
    config().referenceElevation = 25.0;
    double lat, lon, alt;
    XPLMLocalToWorld(0, 0, 0, &lat, &lon, &alt);
    EXPECT_NEAR(lat, 51.47, 1e-9);
    EXPECT_NEAR(lon, -0.46, 1e-9);
    // Local y = 0 lies at the reference elevation, not at sea level.
    EXPECT_NEAR(alt, 25.0, 1e-6);
}

TEST_F(LocalFrameTest, SettingTheUserPositionSetsItsWorldAndLocalDatarefs) {
    const double lat = config().referenceLatitude - 0.02, lon = config().referenceLongitude;
    // The position is given as latitude, longitude, elevation and heading. 0.02 degrees south is
    // about 2.2 km, so local_z must come out positive and above 2000.
    world::setUserPosition(lat, lon, 500.0, 270.0);
    const std::string p = "sim/flightmodel/position/";
    EXPECT_DOUBLE_EQ(datarefs::get(p + "latitude"), lat);
    EXPECT_DOUBLE_EQ(datarefs::get(p + "longitude"), lon);
    EXPECT_DOUBLE_EQ(datarefs::get(p + "elevation"), 500.0);
    EXPECT_FLOAT_EQ(static_cast<float>(datarefs::get(p + "psi")), 270.0f);
    EXPECT_GT(datarefs::get(p + "local_z"), 2000.0) << "south of the reference point";
    // The ground curves away below the flat local frame, by about 0.4 m at 2.2 km, so y is a
    // little under 500.
    EXPECT_NEAR(datarefs::get(p + "local_y"), 500.0, 1.0);
    double backLat, backLon, backAlt;
    XPLMLocalToWorld(datarefs::get(p + "local_x"), datarefs::get(p + "local_y"),
                     datarefs::get(p + "local_z"), &backLat, &backLon, &backAlt);
    // A hundred-millionth of a degree of latitude is about 1 mm, which matches the tolerance on
    // the altitude below.
    EXPECT_NEAR(backLat, lat, 1e-8);
    EXPECT_NEAR(backAlt, 500.0, 1e-3);
}

}  // namespace
}  // namespace xpsim::testing
