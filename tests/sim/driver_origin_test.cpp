// The local origin follows the user as the simulator's does: it moves once the user is far from
// it, every aircraft keeps its place in the world, and the modules hear that scenery loaded.
#include <XPLMGraphics.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "driver/simulator.h"
#include "driver_test_root.h"

namespace xpsim {
namespace {

using testing::TestRoot;

// Degrees, and metres of elevation; unlike local coordinates, this stays the same when the origin
// moves.
struct World {
    double latitude, longitude, elevation;
};

class OriginTest : public ::testing::Test {
protected:
    // Separate from SetUp because the tests differ in the distance at which the origin shifts. It
    // must come before the helpers below, which use the simulator it creates.
    void Start(double shift_metres) {
        root_.install("Test", "Test");
        HostConfig config;
        config.root = root_.root();
        config.originShiftMetres = shift_metres;
        simulator_ = std::make_unique<Simulator>(config, false);
    }
    // Converts with the origin in force at this moment, so the stored x, y and z are good until
    // the next shift, when the simulator has to rewrite them.
    void PlaceTraffic(int n, const World &w) {
        double x, y, z;
        XPLMWorldToLocal(w.latitude, w.longitude, w.elevation, &x, &y, &z);
        simulator_->setDataref(Plane(n, "x"), x);
        simulator_->setDataref(Plane(n, "y"), y);
        simulator_->setDataref(Plane(n, "z"), z);
    }
    // Converts back with the present origin. If a shift moved the origin but not the aircraft, the
    // answer would be off by the whole shift.
    World TrafficInTheWorld(int n) const {
        World w;
        XPLMLocalToWorld(simulator_->dataref(Plane(n, "x")), simulator_->dataref(Plane(n, "y")),
                         simulator_->dataref(Plane(n, "z")), &w.latitude, &w.longitude, &w.elevation);
        return w;
    }
    double Ref(const char *axis) const { return simulator_->dataref(std::string("sim/flightmodel/position/") + axis); }
    int SceneryMessages() const {
        const std::string log = root_.log();
        int count = 0;
        // The blank after the number keeps longer numbers that start with the same digits from
        // being counted.
        for (size_t at = log.find("message 104 "); at != std::string::npos; at = log.find("message 104 ", at + 1)) ++count;
        return count;
    }
    static std::string Plane(int n, const char *axis) {
        return "sim/multiplayer/position/plane" + std::to_string(n) + "_" + axis;
    }
    TestRoot root_;
    std::unique_ptr<Simulator> simulator_;
};

TEST_F(OriginTest, FlyingOnMovesTheOriginToTheUserAndEveryAircraftKeepsItsPlace) {
    Start(20000);
    const World traffic{37.70, -122.30, 900.0};
    PlaceTraffic(1, traffic);
    EXPECT_FLOAT_EQ(static_cast<float>(Ref("lat_ref")), 37.6188f);
    EXPECT_EQ(SceneryMessages(), 1) << "at start";
    // 110 km east over 100 seconds, 1.1 km a second.
    simulator_->flyTo(37.6188, -122.375 + 1.25, 3000.0, 100.0);
    // The way is 1.25 degrees of longitude, about 110 km at this latitude. With a shift each time
    // 20 km are reached, the origin moves near 20, 40, 60, 80 and 100 km, which makes five.
    int shifts = 0;
    double worst_world = 0, farthest = 0;
    float lon_ref = static_cast<float>(Ref("lon_ref"));
    while (simulator_->motionActive()) {
        // One frame at a time, so that no shift is missed and the traffic is measured right after
        // each one, when an error would show.
        simulator_->runFrames(1);
        const World w = TrafficInTheWorld(1);
        // Turns the differences into metres: a degree of latitude is about 111 km, and one of
        // longitude about 88 km at 37.7 degrees north.
        worst_world = std::max({worst_world, std::abs(w.latitude - traffic.latitude) * 111e3,
                                std::abs(w.longitude - traffic.longitude) * 88e3, std::abs(w.elevation - traffic.elevation)});
        farthest = std::max(farthest, std::hypot(Ref("local_x"), Ref("local_z")));
        if (static_cast<float>(Ref("lon_ref")) != lon_ref) {
            ++shifts;
            lon_ref = static_cast<float>(Ref("lon_ref"));
            EXPECT_NEAR(lon_ref, Ref("longitude"), 1e-4) << "the new origin is where the user is";
            EXPECT_NEAR(Ref("local_x"), 0.0, 1e-6);
            // The new origin lies below the user at sea level, so the local height equals the
            // elevation.
            EXPECT_NEAR(Ref("local_y"), Ref("elevation"), 1e-6);
        }
    }
    EXPECT_EQ(shifts, 5);
    EXPECT_EQ(SceneryMessages(), 1 + shifts);
    EXPECT_LT(worst_world, 1e-3) << "metres the traffic moved in the world";
    // The user may not be seen beyond the limit even after the frame that crosses it: the shift
    // belongs to that same frame.
    EXPECT_LE(farthest, 20000.0);
    // Zero marks an aircraft without a place. Converting it like the others would give it a
    // position far from the new origin.
    EXPECT_EQ(simulator_->dataref(Plane(2, "x")), 0.0) << "an aircraft not placed yet stays unplaced";
}

// A shift distance of zero turns the moving off, so the second row keeps the old reference
// latitude.
TEST_F(OriginTest, ADistantPositionMovesTheOriginAtOnceUnlessShiftsAreOff) {
    const struct {
        double shift;
        float lat_ref;
    } cases[] = {{kDefaultOriginShiftMetres, 50.03f}, {0.0, 37.6188f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shift);
        Start(c.shift);
        simulator_->setUserPosition(50.03, 8.57, 110.0, 250.0);
        // Checked without running a frame, since the origin must have moved by the time
        // setUserPosition returns.
        EXPECT_FLOAT_EQ(static_cast<float>(Ref("lat_ref")), c.lat_ref);
        double latitude, longitude, elevation;
        // With or without a shift, the local position has to lead back to the same place, even
        // when it is thousands of kilometres from the origin.
        XPLMLocalToWorld(Ref("local_x"), Ref("local_y"), Ref("local_z"), &latitude, &longitude, &elevation);
        EXPECT_NEAR(latitude, 50.03, 1e-7);
        EXPECT_NEAR(elevation, 110.0, 1e-3);
        // Ends this simulator before Start builds the next; otherwise the new one would be
        // constructed while the old one still exists.
        simulator_.reset();
    }
}

}  // namespace
}  // namespace xpsim
