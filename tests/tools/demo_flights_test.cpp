// The demo flights are plausible: speeds, climb rates, turns and attitudes within what such
// aircraft do, banked turns, gear, flaps, speedbrake, lights and controls that go with the
// manoeuvre, on the ground at the start and end where the flight says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "demo_data.h"

namespace {

using namespace demo;

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr double kKnot = 0.514444;
// Record altitudes are divided by this to get metres, and the limits given in feet go through the
// same factor, so both sides of a comparison are converted alike.
constexpr double kFeetPerMetre = 3.28;

struct FlightCase {
    const char *file;
    const char *airport;
    bool ground_at_start, ground_at_end, fixed_gear;
};

const FlightCase kFlights[] = {
    {"KSFO_01R_departure.vld", "KSFO", true, false, false}, {"KSFO_28L_arrival.vld", "KSFO", false, true, false},
    {"KSFO_28R_arrival.vld", "KSFO", false, true, false},   {"KSFO_taxi_to_01L.vld", "KSFO", true, true, false},
    {"KOAK_30_departure.vld", "KOAK", true, false, false},  {"KOAK_30_arrival.vld", "KOAK", false, true, false},
    {"KOAK_28R_circuit.vld", "KOAK", false, false, true},   {"KOAK_taxi_to_28R.vld", "KOAK", true, true, false},
    {"RJTT_34L_arrival.vld", "RJTT", false, true, false},   {"RJTT_34R_departure.vld", "RJTT", true, false, false},
    {"RJTT_taxi_to_34L.vld", "RJTT", true, true, false},
};

// What the records say about the motion, by differences between neighbouring records.
struct Motion {
    double speed;           // over the ground, m/s
    double course;          // over the ground, degrees
    double vertical_speed;  // m/s
    double height;          // above the track's ground level, m
    double turn_rate, pitch_rate, roll_rate;  // degrees per second
    bool on_ground;
};

class DemoFlight : public testing::TestWithParam<FlightCase> {
protected:
    // Runs anew for each test on each track. It reads the records and derives one Motion for each
    // of them, so that records_[i] and motion_[i] describe the same moment; the tests index both
    // with one i.
    void SetUp() override {
        const fs::path folder = PluginFolder(kRoot);
        const float frame_rate = std::stof(ReadSettings(folder / "Volantra.ini").at("FrameRate"));
        records_ = ReadTrack(folder / GetParam().file).records;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use front()
        // and back() without checking for an empty track.
        ASSERT_GT(records_.size(), 10u);
        for (const Airport &a : ReadAirports(kRoot / "airports.csv"))
            if (a.id == GetParam().airport) elevation_ = a.elevation;
        // The lowest altitude of the track counts as its ground, also for a flight that begins and
        // ends in the air. The first test compares it with the airport's elevation, which shows
        // that the lowest point really is at the runway.
        ground_level_ = std::min_element(records_.begin(), records_.end(), [](const FrameRecord &a, const FrameRecord &b) {
                            return a.altitude < b.altitude;
                        })->altitude / kFeetPerMetre;
        const double dt = 1.0 / frame_rate;
        const double lat0 = records_[0].latitude;
        // Offsets in metres on a flat plane around the first record. The cosine is taken at that
        // one latitude for the whole track, so that equal steps in longitude give equal distances.
        auto east = [&](const FrameRecord &r) { return (r.longitude - records_[0].longitude) * 111320.0 * std::cos(lat0 * kDegree); };
        auto north = [&](const FrameRecord &r) { return (r.latitude - lat0) * 110950.0; };
        for (size_t i = 0; i < records_.size(); ++i) {
            // Differences run from the record before to the one after, and are clamped at both
            // ends of the track. At 10 frames a second the span is thus 0.2 s inside the track and
            // 0.1 s for the first and the last record.
            const FrameRecord &a = records_[i == 0 ? 0 : i - 1], &b = records_[std::min(i + 1, records_.size() - 1)];
            const double span = dt * ((i == 0 || i + 1 == records_.size()) ? 1 : 2);
            const double de = east(b) - east(a), dn = north(b) - north(a);
            const double height = records_[i].altitude / kFeetPerMetre - ground_level_;
            // The values stand in the order of Motion's fields. atan2 takes east before north,
            // which makes the course clockwise from north, and adding 360 before fmod turns -90
            // into 270. The remainder takes the short way round for the turn rate: from 359 to 1
            // degree is 2, not -358.
            motion_.push_back({std::hypot(de, dn) / span, std::fmod(std::atan2(de, dn) / kDegree + 360.0, 360.0),
                               (b.altitude - a.altitude) / kFeetPerMetre / span, height,
                               std::remainder(b.heading - a.heading, 360.0) / span, (b.pitch - a.pitch) / span,
                               (b.roll - a.roll) / span, height < 0.05});
        }
        frame_rate_ = frame_rate;
    }

    std::vector<FrameRecord> records_;
    std::vector<Motion> motion_;
    double elevation_ = 0, ground_level_ = 0, frame_rate_ = 0;
};

TEST_P(DemoFlight, StartsAndEndsOnTheGroundWhereTheFlightSays) {
    // With the ground level taken from the lowest record, these two lines also fail a track that
    // never comes down to its airport.
    EXPECT_GT(ground_level_ - elevation_, 0.5) << "the reference point stands above the runway";
    EXPECT_LT(ground_level_ - elevation_, 5.0);
    const Motion &first = motion_.front(), &last = motion_.back();
    EXPECT_EQ(first.on_ground, GetParam().ground_at_start);
    EXPECT_EQ(last.on_ground, GetParam().ground_at_end);
    if (first.on_ground) { EXPECT_LT(first.speed, 0.1) << "starts standing"; }
    if (last.on_ground) { EXPECT_LT(last.speed, 0.1) << "ends standing"; }
    if (!first.on_ground) { EXPECT_GT(first.height, 100.0); }
    if (!last.on_ground) { EXPECT_GT(last.height, 100.0); }
}

// A circuit ends where it began, so that a looping slot flies on without a jump.
TEST(DemoCircuit, EndsWhereItBegan) {
    const std::vector<FrameRecord> r = ReadTrack(PluginFolder(kRoot) / "KOAK_28R_circuit.vld").records;
    ASSERT_GT(r.size(), 2u);
    const FrameRecord &first = r.front(), &last = r.back();
    // The tolerance is 20 m, written in degrees: about 111,000 m to a degree of latitude, and
    // about 88,000 m to a degree of longitude this far north.
    EXPECT_NEAR(last.latitude, first.latitude, 20.0 / 111000.0);
    EXPECT_NEAR(last.longitude, first.longitude, 20.0 / 88000.0);
    EXPECT_NEAR(last.altitude, first.altitude, 10.0 * kFeetPerMetre);
    // The remainder keeps 359.5 and 0.5 degrees one degree apart.
    EXPECT_NEAR(std::remainder(last.heading - first.heading, 360.0), 0.0, 2.0);
    EXPECT_NEAR(last.roll, first.roll, 2.0);
    EXPECT_NEAR(last.pitch, first.pitch, 2.0);
    auto step = [](const FrameRecord &a, const FrameRecord &b) {
        return std::hypot((b.latitude - a.latitude) * 111000.0, (b.longitude - a.longitude) * 88000.0);
    };
    // Place alone is not enough for a smooth loop: the last step must also be as long as the
    // first, or the speed would jump. At 10 records a second 0.2 m is a difference of 2 m/s.
    EXPECT_NEAR(step(r[r.size() - 2], last), step(first, r[1]), 0.2) << "metres a record";
}

TEST_P(DemoFlight, StaysWithinSensibleLimits) {
    // The number of records in one second, used below to look that far ahead.
    const int second = static_cast<int>(frame_rate_);
    for (size_t i = 0; i < motion_.size(); ++i) {
        const Motion &m = motion_[i];
        const FrameRecord &r = records_[i];
        SCOPED_TRACE(testing::Message() << "record " << i);
        ASSERT_LE(m.speed, 250 * kKnot);
        // 4000 feet a minute is about 20.3 m/s, and the 2000 allowed for the descent about 10.2
        // m/s.
        ASSERT_LE(m.vertical_speed, 4000 / 60.0 / kFeetPerMetre);
        ASSERT_GE(m.vertical_speed, -2000 / 60.0 / kFeetPerMetre);
        ASSERT_LE(std::abs(r.roll), 35.0);
        ASSERT_GE(r.pitch, -5.0);
        ASSERT_LE(r.pitch, 20.0);
        ASSERT_LE(std::abs(m.roll_rate), 10.0);
        ASSERT_LE(std::abs(m.pitch_rate), 5.0);
        ASSERT_GE(r.heading, 0.0f);
        ASSERT_LT(r.heading, 360.0f);
        // The last second of the track has no partner to compare with and is left out by the
        // condition.
        if (i + second < motion_.size()) { ASSERT_LE(std::abs(motion_[i + second].speed - m.speed), 3.0) << "m/s in a second"; }
        // A course taken from differences says little at a crawl and is 0 for an aircraft that
        // stands still, so the nose is compared only above 3 m/s.
        if (m.speed > 3.0) { ASSERT_LE(std::abs(std::remainder(m.course - r.heading, 360.0)), 3.0) << "nose where it goes"; }
        if (m.on_ground) {
            ASSERT_LE(m.speed, 180 * kKnot);
            ASSERT_LT(std::abs(r.roll), 0.1) << "wings level";
            ASSERT_LE(std::abs(m.turn_rate), 15.0);
        } else {
            ASSERT_LE(std::abs(m.turn_rate), 10.0);
        }
    }
}

TEST_P(DemoFlight, BanksIntoItsTurns) {
    for (size_t i = 0; i < motion_.size(); ++i) {
        const Motion &m = motion_[i];
        if (m.on_ground) continue;
        // In a coordinated turn the tangent of the bank is speed times turn rate, in radians, over
        // gravity. At 70 m/s and 3 degrees a second that is 0.374, a bank of about 20.5 degrees.
        // Records on the ground are skipped, since wheels turn an aircraft without any bank.
        const double coordinated = std::atan(m.speed * m.turn_rate * kDegree / 9.80665) / kDegree;
        ASSERT_NEAR(records_[i].roll, coordinated, 3.0) << "record " << i;
    }
}

TEST_P(DemoFlight, GearFlapsAndSpeedbrakeFollowTheFlight) {
    bool airborne = false, gear_retracted = false, spoilers_on_roll_out = false;
    for (size_t i = 0; i < motion_.size(); ++i) {
        const Motion &m = motion_[i];
        const FrameRecord &r = records_[i];
        SCOPED_TRACE(testing::Message() << "record " << i);
        // Once all legs are known to be equal, the first one stands for the whole gear in the
        // checks below.
        for (float gear : r.landing_gear) ASSERT_EQ(gear, r.landing_gear[0]);
        if (m.height < 10.0) { ASSERT_EQ(r.landing_gear[0], 1.0f) << "down near the ground"; }
        // The sink rate tells an approach from a climb: a departure may pass through the same
        // heights with its gear up.
        if (m.height < 300.0 && m.vertical_speed < -1.0) { ASSERT_EQ(r.landing_gear[0], 1.0f) << "down before landing"; }
        ASSERT_GE(r.landing_gear[0], 0.0f);
        ASSERT_GE(r.flaps, 0.0f);
        ASSERT_LE(r.flaps, 1.0f);
        ASSERT_GE(r.speedbrake, 0.0f);
        ASSERT_LE(r.speedbrake, 1.0f);
        if (r.speedbrake > 0) { ASSERT_TRUE(m.on_ground) << "speedbrake only on the ground"; }
        airborne |= !m.on_ground;
        gear_retracted |= r.landing_gear[0] == 0.0f;
        spoilers_on_roll_out |= r.speedbrake == 1.0f && m.on_ground && m.speed > 30.0;
    }
    // An equality, so it binds both ways: a retractable gear must be fully up at least once in a
    // track that flies, while fixed gear and a taxi track must never show it up.
    EXPECT_EQ(gear_retracted, airborne && !GetParam().fixed_gear);
    // True for arrivals alone. Departures, taxi tracks and the circuit must never show full
    // speedbrake on the ground above 30 m/s, about 58 knots.
    EXPECT_EQ(spoilers_on_roll_out, !GetParam().ground_at_start && GetParam().ground_at_end);
}

TEST_P(DemoFlight, LightsFollowTheFlight) {
    for (size_t i = 0; i < motion_.size(); ++i) {
        const Motion &m = motion_[i];
        const FrameRecord &r = records_[i];
        SCOPED_TRACE(testing::Message() << "record " << i);
        ASSERT_EQ(r.beacon_lights, 1);
        ASSERT_EQ(r.nav_lights, 1);
        if (!m.on_ground) { ASSERT_EQ(r.strobe_lights, 1); }
        // 3000 feet is about 915 m above the track's ground level.
        if (!m.on_ground && m.height < 3000 / kFeetPerMetre) { ASSERT_EQ(r.landing_lights, 1); }
        if (r.taxi_lights) { ASSERT_TRUE(m.on_ground); }
        if (m.on_ground && m.speed > 40 * kKnot) { ASSERT_EQ(r.taxi_lights, 0) << "a runway, not a taxiway"; }
    }
}

TEST_P(DemoFlight, ControlsMatchTheManoeuvre) {
    for (size_t i = 0; i < motion_.size(); ++i) {
        const Motion &m = motion_[i];
        const FrameRecord &r = records_[i];
        SCOPED_TRACE(testing::Message() << "record " << i);
        for (float control : {r.elevator, r.aileron, r.rudder}) ASSERT_LE(std::abs(control), 1.0f);
        // A product above zero means that control and motion have the same sign. The thresholds
        // leave out slow changes, where the sign of a rate may be mere rounding and the control
        // may rest at zero.
        if (std::abs(m.pitch_rate) > 1.0) { ASSERT_GT(r.elevator * m.pitch_rate, 0.0) << "yoke with the pitch"; }
        if (std::abs(m.roll_rate) > 2.0) { ASSERT_GT(r.aileron * m.roll_rate, 0.0) << "yoke with the roll"; }
        if (m.on_ground && std::abs(m.turn_rate) > 3.0) { ASSERT_GT(r.rudder * m.turn_rate, 0.0) << "rudder with the turn"; }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so the extension is cut
// off: "KSFO_01R_departure.vld" becomes "KSFO_01R_departure".
INSTANTIATE_TEST_SUITE_P(Tracks, DemoFlight, testing::ValuesIn(kFlights), [](const auto &info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

}  // namespace
