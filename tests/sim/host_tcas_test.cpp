// The TCAS target arrays as the stand-in fills them from the aircraft datarefs, and the
// plug-in override that leaves them to a plug-in.
#include <XPLMDataAccess.h>
#include <XPLMGraphics.h>
#include <XPLMPlanes.h>

#include <string>

#include "host/datarefs.h"
#include "host/plugins.h"
#include "host/world.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

const std::string kPosition = "sim/cockpit2/tcas/targets/position/";

// Target 0 is the user's aircraft, and target n is the one that Place(n, ...) moves.
double Target(const std::string &field, int target) { return datarefs::get(kPosition + field, target); }

// Each target owns eight bytes, so target 3 starts at byte 24. strnlen stops after the eighth byte
// if no zero comes before it.
std::string Text(const char *name, int target) {
    char bytes[8] = {};
    XPLMGetDatab(XPLMFindDataRef(name), bytes, target * 8, 8);
    return std::string(bytes, strnlen(bytes, sizeof bytes));
}

class TcasTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        config().totalAircraft = 4;  // the user and three others
        // Reset again, because the aircraft count is set after the base class has done its set-up.
        resetHost();
    }
    static void Place(int n, double x, double y, double z) {
        const std::string p = "sim/multiplayer/position/plane" + std::to_string(n) + "_";
        datarefs::set(p + "x", x);
        datarefs::set(p + "y", y);
        datarefs::set(p + "z", z);
    }
};

TEST_F(TcasTest, ActiveAircraftAreTargetsWithTheUserFirst) {
    world::setUserPosition(37.62, -122.38, 100.0, 90.0);
    Place(2, 1000.0, 300.0, -2000.0);
    datarefs::set("sim/multiplayer/position/plane2_psi", 45.0);
    datarefs::set("sim/multiplayer/position/plane2_gear_deploy", 0.5, 0);
    datarefs::set("sim/multiplayer/position/plane2_flap_ratio", 0.25);
    datarefs::set("sim/multiplayer/position/plane2_beacon_lights_on", 1);
    datarefs::set("sim/multiplayer/position/plane2_taxi_light_on", 1);
    // The targets are read after a frame has run, because that is when the host fills them from
    // the aircraft datarefs.
    runFrames(1);

    EXPECT_EQ(XPLMGetDatai(XPLMFindDataRef("sim/cockpit2/tcas/indicators/tcas_num_acf")), 4);
    EXPECT_NEAR(Target("lat", 0), 37.62, 1e-5);
    EXPECT_NEAR(Target("ele", 0), 100.0, 0.01);
    EXPECT_FLOAT_EQ(Target("psi", 0), 90.0f);
    double latitude, longitude, elevation;
    // The expected position comes from the host's own conversion of the local point, so the check
    // does not depend on where the local origin lies.
    XPLMLocalToWorld(1000.0, 300.0, -2000.0, &latitude, &longitude, &elevation);
    EXPECT_NEAR(Target("lat", 2), latitude, 1e-5);
    EXPECT_NEAR(Target("lon", 2), longitude, 1e-5);
    EXPECT_NEAR(Target("ele", 2), elevation, 0.01);
    EXPECT_FLOAT_EQ(Target("x", 2), 1000.0f);
    EXPECT_FLOAT_EQ(Target("z", 2), -2000.0f);
    EXPECT_FLOAT_EQ(Target("psi", 2), 45.0f);
    EXPECT_FLOAT_EQ(Target("gear_deploy", 2), 0.5f);
    EXPECT_FLOAT_EQ(Target("flap_ratio", 2), 0.25f);
    EXPECT_EQ(Target("lights", 2), 1 + 16) << "beacon and taxi bits";
    // Four aircraft fill targets 0 to 3, so 4 is the first unused one.
    EXPECT_EQ(Target("x", 4), 0.0) << "past the active aircraft";
}

TEST_F(TcasTest, SpeedsFollowTheMoveBetweenFrames) {
    Place(1, 0.0, 100.0, 0.0);
    runFrames(1);
    Place(1, 3.0, 101.0, -4.0);  // 5 m across and 1 m up in one sixtieth of a second
    runFrames(1);
    // The move is sqrt(9 + 1 + 16) = 5.10 m in a frame, which is 305.9 m/s.
    EXPECT_NEAR(Target("V_msc", 1), 60.0 * std::sqrt(26.0), 0.01);
    // One metre in a frame is 60 m/s or 3600 m a minute, about 11811 feet a minute.
    EXPECT_NEAR(Target("vertical_speed", 1), 60.0 * 60.0 * 3.28084, 0.5);
}

TEST_F(TcasTest, TypeAndTailNumberComeFromTheModelFile) {
    // The type line ends in a carriage return and a newline, the tail number line in a newline
    // alone; neither may reach the text. The tail number has eight characters, one too many for a
    // field that keeps its closing zero.
    writeFile("Aircraft/Jet/jet.acf", "I\n1100 Version\nACF\nP acf/_ICAO B738\r\nP acf/_tailnum N1234XYZ\n");
    {
        plugins::CallingPlugin calling(1);
        // Changing the model of another aircraft is for the plug-in that holds the aircraft, so
        // the same caller acquires them first.
        ASSERT_EQ(XPLMAcquirePlanes(nullptr, nullptr, nullptr), 1);
        XPLMSetAircraftModel(3, (root_.string() + "/Aircraft/Jet/jet.acf").c_str());
    }
    runFrames(1);
    EXPECT_EQ(Text("sim/cockpit2/tcas/targets/icao_type", 3), "B738");
    EXPECT_EQ(Text("sim/cockpit2/tcas/targets/flight_id", 3), "N1234XY") << "seven characters and a zero";
    EXPECT_EQ(Text("sim/cockpit2/tcas/targets/icao_type", 2), "");
    int ids[4] = {};
    XPLMGetDatavi(XPLMFindDataRef("sim/cockpit2/tcas/targets/modeS_id"), ids, 0, 4);
    EXPECT_NE(ids[2], ids[3]);
}

TEST_F(TcasTest, OverrideLeavesTheArraysToThePlugin) {
    XPLMSetDatai(XPLMFindDataRef("sim/operation/override/override_TCAS"), 1);
    float x = 1234.0f;
    XPLMSetDatavf(XPLMFindDataRef("sim/cockpit2/tcas/targets/position/x"), &x, 1, 1);
    // Without the override the next frame would put 50 into target 1.
    Place(1, 50.0, 0.0, 0.0);
    runFrames(2);
    EXPECT_FLOAT_EQ(Target("x", 1), 1234.0f);
}

TEST_F(TcasTest, SimulatorsBeforeElevenFiftyHaveNoTargets) {
    // The version has to be set before the reset, so that the host starts as the older simulator
    // and has no target datarefs to find.
    config().xplaneVersion = 11000;
    resetHost();
    runFrames(1);
    EXPECT_EQ(XPLMFindDataRef("sim/cockpit2/tcas/indicators/tcas_num_acf"), nullptr);
    EXPECT_EQ(XPLMFindDataRef("sim/cockpit2/tcas/targets/position/x"), nullptr);
}

}  // namespace
}  // namespace xpsim::testing
