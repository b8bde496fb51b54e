// The frame between two records: in proportion, angles the short way round, lights from the
// earlier record, version 3 positions exact to a centimetre.
#include <gtest/gtest.h>

#include <XPLMGraphics.h>

#include <cmath>

#include "playback/interpolation.h"
#include "plugin_test_support.h"

namespace {

using namespace test_support;

TEST(InterpolationTest, AnglesTurnTheShortWayRound) {
    const struct {
        float from, to;
        double fraction;
        float lowest, angle;
    } cases[] = {
        {350.0f, 10.0f, 0.5, 0.0f, 0.0f},     {350.0f, 10.0f, 0.25, 0.0f, 355.0f},
        {10.0f, 350.0f, 0.25, 0.0f, 5.0f},    {10.0f, 350.0f, 0.75, 0.0f, 355.0f},
        {90.0f, 120.0f, 0.5, 0.0f, 105.0f},   {170.0f, -170.0f, 0.5, -180.0f, -180.0f},
        {-170.0f, 170.0f, 0.25, -180.0f, -175.0f}, {-20.0f, 30.0f, 0.4, -180.0f, 0.0f},
        {370.0f, 20.0f, 0.0, 0.0f, 10.0f},    // recorded out of range: brought into it
        {359.0f, 1.0f, 0.0, 0.0f, 359.0f},    // at the earlier record exactly
        {359.99997f, 0.0f, 0.9, 0.0f, 0.0f},   // never 360 after rounding
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(InterpolateAngle(c.from, c.to, c.fraction, c.lowest), c.angle, 1e-4)
            << c.from << " to " << c.to << " at " << c.fraction;
    }
}

TEST(InterpolationTest, ValuesMoveInProportionAndTheLightsAreTheEarlierRecords) {
    const FrameRecord a = NumberedRecord(3), b = NumberedRecord(4);
    const LocalPoint pa{a.local_x, a.local_y, a.local_z}, pb{b.local_x, b.local_y, b.local_z};
    CurrentFrame frame{};
    InterpolateFrame(a, b, 0.0, pa, pb, false, frame);
    EXPECT_EQ(frame.local_x, a.local_x);
    EXPECT_EQ(frame.pitch, a.pitch);
    EXPECT_EQ(frame.heading, a.heading);
    EXPECT_EQ(frame.roll, a.roll);
    EXPECT_EQ(frame.flaps, a.flaps);
    EXPECT_EQ(frame.latitude, 0.0) << "no world position below version 3";

    for (const double f : {0.25, 0.5, 0.999}) {
        SCOPED_TRACE(f);
        InterpolateFrame(a, b, f, pa, pb, true, frame);
        const auto between = [f](double x, double y) { return x + (y - x) * f; };
        EXPECT_NEAR(frame.local_x, between(a.local_x, b.local_x), 1e-9);
        EXPECT_NEAR(frame.local_y, between(a.local_y, b.local_y), 1e-9);
        EXPECT_NEAR(frame.local_z, between(a.local_z, b.local_z), 1e-9);
        EXPECT_NEAR(frame.latitude, between(a.latitude, b.latitude), 1e-12);
        EXPECT_NEAR(frame.altitude, between(a.altitude, b.altitude), 1e-9);
        EXPECT_NEAR(frame.pitch, between(a.pitch, b.pitch), 1e-5);
        EXPECT_NEAR(frame.heading, between(a.heading, b.heading), 1e-4);
        for (int g = 0; g < 10; ++g) {
            // Record 3 has gear 9 at 0.2 and record 4 at 0.3; gear 6 goes from 0.9 to 0.
            EXPECT_NEAR(frame.landing_gear[g], between(a.landing_gear[g], b.landing_gear[g]), 1e-6) << g;
        }
        EXPECT_NEAR(frame.flaps, between(a.flaps, b.flaps), 1e-6);
        EXPECT_NEAR(frame.speedbrake, between(a.speedbrake, b.speedbrake), 1e-6);
        EXPECT_NEAR(frame.elevator, between(a.elevator, b.elevator), 1e-6);
        EXPECT_NEAR(frame.aileron, between(a.aileron, b.aileron), 1e-6);
        EXPECT_NEAR(frame.rudder, between(a.rudder, b.rudder), 1e-6);
        EXPECT_NEAR(frame.elapsed_time, between(a.elapsed_time, b.elapsed_time), 1e-6);
        // Record 3 has the taxi and landing lights on and the beacon off; record 4 the other way round.
        EXPECT_EQ(frame.taxi_lights, a.taxi_lights);
        EXPECT_EQ(frame.landing_lights, a.landing_lights);
        EXPECT_EQ(frame.beacon_lights, a.beacon_lights);
        EXPECT_EQ(frame.nav_lights, a.nav_lights);
        EXPECT_EQ(frame.strobe_lights, a.strobe_lights);
    }
}

// Local coordinates interpolated between two transformed records against the world position
// interpolated and then transformed: the same point to a centimetre over a record's distance.
TEST(InterpolationTest, VersionThreeLocalPositionsFromTwoTransformedRecordsAreExactToACentimetre) {
    SimulatorRoot root;
    ResetSimulator(root, 12100);
    const struct {
        const char *what;
        double latitude, longitude, feet;     // the earlier record
        double north, east, climb_feet;       // degrees and feet to the later record
    } cases[] = {
        {"an approach at 10 records a second", 37.60, -122.30, 1500.0, -6e-5, 5e-5, -15.0},
        {"a fast jet at 1 record a second", 37.40, -122.00, 33000.0, 2e-3, 2e-3, 50.0},
        {"far from the local origin", 39.50, -119.80, 8000.0, 1e-4, -1e-4, 10.0},
    };
    for (const auto &c : cases) {
        FrameRecord a{}, b{};
        a.latitude = c.latitude;
        a.longitude = c.longitude;
        a.altitude = c.feet;
        b.latitude = c.latitude + c.north;
        b.longitude = c.longitude + c.east;
        b.altitude = c.feet + c.climb_feet;
        LocalPoint pa, pb;
        XPLMWorldToLocal(a.latitude, a.longitude, a.altitude / 3.28, &pa.x, &pa.y, &pa.z);
        XPLMWorldToLocal(b.latitude, b.longitude, b.altitude / 3.28, &pb.x, &pb.y, &pb.z);
        for (const double f : {0.1, 0.5, 0.9}) {
            CurrentFrame frame{};
            InterpolateFrame(a, b, f, pa, pb, true, frame);
            double x, y, z;
            XPLMWorldToLocal(frame.latitude, frame.longitude, frame.altitude / 3.28, &x, &y, &z);
            EXPECT_LT(std::hypot(frame.local_x - x, frame.local_y - y, frame.local_z - z), 0.01) << c.what << " at " << f;
        }
    }
}

}  // namespace
