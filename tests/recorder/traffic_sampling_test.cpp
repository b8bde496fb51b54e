// What the recorder takes from the TCAS arrays: the targets within the radius, other than the
// user, as frame records.
#include <XPLMDataAccess.h>
#include <XPLMGraphics.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/datarefs.h"
#include "host/host.h"
#include "recorder/sampling/traffic.h"
#include "tracks/track_format.h"

namespace {

using xpsim::datarefs::set;

// Puts aircraft n at a local position in metres, with x to the east, y up and z to the south. The
// recorder reads the TCAS arrays instead, which take these values over when the clock next
// advances.
void Place(int n, double x, double y, double z) {
    const std::string p = "sim/multiplayer/position/plane" + std::to_string(n) + "_";
    set(p + "x", x);
    set(p + "y", y);
    set(p + "z", z);
}

class TrafficSampling : public ::testing::Test {
protected:
    void SetUp() override {
        xpsim::config() = xpsim::HostConfig{};
        // The count includes the user, so there are four targets, planes 1 to 4.
        xpsim::config().totalAircraft = 5;
        xpsim::resetHost();
        // Follows the reset, so the datarefs are looked up in the host this test uses.
        BindTraffic();
    }
    // Advances the clock before sampling; without that the arrays would still hold what was there
    // before the last Place. The 2.5 is the time that each record is stamped with.
    std::vector<TrafficSample> Sample(float radius_nm) {
        xpsim::advanceClock();  // the simulator fills the arrays
        std::vector<TrafficSample> samples;
        SampleTraffic(2.5f, radius_nm, samples);
        return samples;
    }
};

// The user stays at the local origin, so the distance is that of x and z over 1852 m: plane 3 is
// hypot(1200, 1300) = 1769 m away, 0.96 nm. Plane 4, at 48.6 nm, comes in only with the radius of
// 100.
TEST_F(TrafficSampling, TargetsWithinTheRadiusOfTheUserOnly) {
    Place(1, 1000.0, 500.0, 0.0);     // 0.54 nm east, high above: the radius is horizontal
    Place(2, 0.0, 0.0, -3000.0);      // 1.62 nm north
    Place(3, -1200.0, 10.0, 1300.0);  // 0.96 nm south-west
    Place(4, 90000.0, 0.0, 0.0);
    std::vector<int32_t> ids;
    for (const TrafficSample &s : Sample(1.0f)) ids.push_back(s.mode_s);
    EXPECT_EQ(ids, (std::vector<int32_t>{0xA00001, 0xA00003})) << "never the user's own aircraft, element 0";
    EXPECT_EQ(Sample(2.0f).size(), 3u);
    EXPECT_EQ(Sample(100.0f).size(), 4u);
}

TEST_F(TrafficSampling, RecordHoldsWhatTheTargetShows) {
    Place(2, 1500.25, 320.5, -700.75);
    const std::string p = "sim/multiplayer/position/plane2_";
    set(p + "psi", 271.5);
    set(p + "the", 3.25);
    set(p + "phi", -12.5);
    set(p + "gear_deploy", 0.75, 0);
    set(p + "flap_ratio", 0.5);
    set(p + "speedbrake_ratio", 0.125);
    set(p + "landing_lights_on", 1);
    set(p + "strobe_lights_on", 1);
    const std::vector<TrafficSample> samples = Sample(5.0f);
    // The three planes not placed are at the origin, within the radius, and count as well.
    ASSERT_EQ(samples.size(), 4u);
    // Samples keep the order of the targets and leave out the user, so plane 2 is at index 1.
    const FrameRecord &r = samples[1].record;
    EXPECT_EQ(samples[1].mode_s, 0xA00002);
    EXPECT_EQ(r.local_x, 1500.25);
    EXPECT_EQ(r.local_y, 320.5);
    EXPECT_EQ(r.local_z, -700.75);
    // The world position is worked out by the same conversion the simulator offers, then the
    // elevation goes from metres to feet, the unit of a record's altitude.
    double latitude, longitude, elevation;
    XPLMLocalToWorld(1500.25, 320.5, -700.75, &latitude, &longitude, &elevation);
    EXPECT_DOUBLE_EQ(r.latitude, latitude);
    EXPECT_DOUBLE_EQ(r.longitude, longitude);
    EXPECT_DOUBLE_EQ(r.altitude, elevation * kFeetPerMetre);
    EXPECT_EQ(r.heading, 271.5f);
    EXPECT_EQ(r.pitch, 3.25f);
    EXPECT_EQ(r.roll, -12.5f);
    // Only element 0 of the gear was set above: the one value stands for all the legs in the
    // record.
    for (float gear : r.landing_gear) EXPECT_EQ(gear, 0.75f);
    EXPECT_EQ(r.flaps, 0.5f);
    EXPECT_EQ(r.speedbrake, 0.125f);
    EXPECT_EQ(r.landing_lights, 1);
    EXPECT_EQ(r.strobe_lights, 1);
    EXPECT_EQ(r.taxi_lights + r.beacon_lights + r.nav_lights, 0);
    EXPECT_EQ(r.elevator + r.aileron + r.rudder, 0.0f) << "the arrays carry no controls";
    EXPECT_EQ(r.elapsed_time, 2.5f);
}

TEST_F(TrafficSampling, NoTargetsBeyondTheUserNoSamples) {
    // With a count of 1 the user is alone, and even a wide radius must not bring that aircraft in.
    // The reset makes the new count take effect.
    xpsim::config().totalAircraft = 1;
    xpsim::resetHost();
    EXPECT_TRUE(Sample(100.0f).empty());
}

// A traffic source that writes the arrays itself: the texts are taken anew whenever the
// targets change, and each target keeps its own.
TEST_F(TrafficSampling, IdentityTextsFollowTheTargetsWhenTheyChange) {
    set("sim/operation/override/override_TCAS", 1);
    // Fills place t of the arrays directly, with the override on so that the host does not supply
    // the values itself. Places start at 1, as 0 is the user.
    const auto target = [](int t, int32_t mode_s, const std::string &flight_id) {
        set("sim/cockpit2/tcas/targets/position/x", 100.0 * t, t);
        set("sim/cockpit2/tcas/targets/modeS_id", mode_s, t);
        // Zeroed in full, so a short id ends in zeros and leaves nothing of a longer one that had
        // the place before.
        char text[kTcasTextSize] = {};
        flight_id.copy(text, sizeof text);
        // The ids lie end to end in one byte array, so target 2 starts at byte 2 * kTcasTextSize.
        XPLMSetDatab(XPLMFindDataRef("sim/cockpit2/tcas/targets/flight_id"), text, t * kTcasTextSize, kTcasTextSize);
    };
    const auto flight_ids = [this] {
        std::vector<std::string> ids;
        for (const TrafficSample &s : Sample(100.0f)) ids.push_back(s.flight_id);
        return ids;
    };
    set("sim/cockpit2/tcas/indicators/tcas_num_acf", 3);
    target(1, 0xA1, "ONE");
    target(2, 0xA2, "TWO");
    EXPECT_EQ(flight_ids(), (std::vector<std::string>{"ONE", "TWO"}));
    // The number of targets stays the same and only the id and text change, so a reader that
    // compares counts alone would still answer "TWO".
    target(2, 0xB2, "OTHER");  // another aircraft in the second place
    EXPECT_EQ(flight_ids(), (std::vector<std::string>{"ONE", "OTHER"}));
    set("sim/cockpit2/tcas/indicators/tcas_num_acf", 4);
    // This target has no Mode S id, yet it is sampled and gets its own text. Here it is the count
    // that grows.
    target(3, 0, "THREE");
    EXPECT_EQ(flight_ids(), (std::vector<std::string>{"ONE", "OTHER", "THREE"}));
    // Nothing changed since the last sample, so the texts must be kept rather than lost when they
    // are not read again.
    EXPECT_EQ(flight_ids(), (std::vector<std::string>{"ONE", "OTHER", "THREE"})) << "and they stay";
}

}  // namespace
