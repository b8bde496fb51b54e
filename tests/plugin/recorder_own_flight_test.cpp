// The user's flight recorded at 10 and 50 records a second while the aircraft flies and its
// controls move, then played by Volantra in the same run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "recorder_scenario.h"
#include "playback/user_datarefs.h"

namespace {

using namespace recorder_scenario;

// The user's datarefs as the recorder found them in one frame.
struct Snapshot {
    double time;
    // Its elapsed_time stays 0, since Take doesn't know when the recording began; the test fills
    // it in before comparing.
    FrameRecord values;
};

// The parameter is the record rate. MoveControls sets the datarefs before a frame and Take reads
// them after it, so the snapshots hold one candidate for each frame the recorder could have
// sampled.
class OwnFlightRecording : public RecorderScenario, public ::testing::WithParamInterface<int> {
protected:
    // Moves the controls, gear and lights a little every frame, so that each sample differs.
    void MoveControls(int frame) {
        const double phase = frame * 0.05;
        // The offset g gives each of the ten gear values its own phase, so values stored under the
        // wrong index show up. They stay between 0.1 and 0.9.
        for (int g = 0; g < 10; ++g) sim().setDataref(kUserDatarefNames[6], 0.5 + 0.4 * std::sin(phase + g), g);
        sim().setDataref(kUserDatarefNames[7], 0.5 + 0.5 * std::sin(phase));
        sim().setDataref(kUserDatarefNames[8], 0.5 + 0.5 * std::cos(phase));
        sim().setDataref(kUserDatarefNames[9], std::sin(phase * 2));
        sim().setDataref(kUserDatarefNames[10], std::cos(phase * 3));
        sim().setDataref(kUserDatarefNames[11], std::sin(phase * 5));
        sim().setDataref("sim/flightmodel/position/theta", 5.0 * std::sin(phase));
        sim().setDataref("sim/flightmodel/position/phi", 20.0 * std::cos(phase));
        // The five lights show the low five bits of the frame number: at frame 5 (binary 00101)
        // lights 12 and 14 are on. The pattern repeats only after 32 frames, so a record taken
        // from a neighbouring frame differs.
        for (int light = 12; light <= 16; ++light) sim().setDataref(kUserDatarefNames[light], (frame >> (light - 12)) & 1);
    }

    // Builds the record the recorder should have written. The test compares bytes, so the
    // conversions here, the factor 3.28 and the narrowing to float included, must give the same
    // bits as the recorder's.
    Snapshot Take() const {
        const auto get = [this](const char *name, int index = 0) { return sim_->dataref(name, index); };
        FrameRecord r{};
        r.latitude = get("sim/flightmodel/position/latitude");
        r.longitude = get("sim/flightmodel/position/longitude");
        r.altitude = get("sim/flightmodel/position/elevation") * 3.28;
        r.local_x = get(kUserDatarefNames[0]);
        r.local_y = get(kUserDatarefNames[1]);
        r.local_z = get(kUserDatarefNames[2]);
        r.pitch = static_cast<float>(get(kUserDatarefNames[3]));
        r.roll = static_cast<float>(get(kUserDatarefNames[4]));
        r.heading = static_cast<float>(get(kUserDatarefNames[5]));
        for (int g = 0; g < 10; ++g) r.landing_gear[g] = static_cast<float>(get(kUserDatarefNames[6], g));
        r.flaps = static_cast<float>(get(kUserDatarefNames[7]));
        r.speedbrake = static_cast<float>(get(kUserDatarefNames[8]));
        r.elevator = static_cast<float>(get(kUserDatarefNames[9]));
        r.aileron = static_cast<float>(get(kUserDatarefNames[10]));
        r.rudder = static_cast<float>(get(kUserDatarefNames[11]));
        r.taxi_lights = static_cast<int32_t>(get(kUserDatarefNames[12]));
        r.landing_lights = static_cast<int32_t>(get(kUserDatarefNames[13]));
        r.beacon_lights = static_cast<int32_t>(get(kUserDatarefNames[14]));
        r.nav_lights = static_cast<int32_t>(get(kUserDatarefNames[15]));
        r.strobe_lights = static_cast<int32_t>(get(kUserDatarefNames[16]));
        return {xpsim::simTime(), r};
    }
};

TEST_P(OwnFlightRecording, RecordsEqualTheSampledDatarefsAndVolantraFliesThePath) {
    const int rate = GetParam();
    StartBoth("[CONFIG]\nRecordRate = " + std::to_string(rate) + "\n");
    sim().setUserPosition(37.6188, -122.375, 120.0, 45.0);
    sim().runSeconds(1.0);
    ASSERT_EQ(RecorderMenu(), (std::vector<std::string>{"Start Recording", "Record Traffic Too"}));

    ASSERT_TRUE(PickRecorder("Start Recording"));
    EXPECT_EQ(RecorderMenu()[0], "Stop Recording");
    // A climbing turn of straight legs, eight seconds in all.
    sim().flyTo(37.6300, -122.360, 400.0, 4.0);
    std::vector<Snapshot> snapshots;
    int frame = 0;
    // The order within a pass matters: controls move, the frame runs, then the snapshot is taken,
    // so it holds the values of the frame just run. The counter carries on into the second leg,
    // which keeps the movement continuous.
    for (; frame < 4 * 60; ++frame) {
        MoveControls(frame);
        sim().runFrames(1);
        snapshots.push_back(Take());
    }
    sim().flyTo(37.6350, -122.340, 300.0, 4.0);
    for (; frame < 8 * 60; ++frame) {
        MoveControls(frame);
        sim().runFrames(1);
        snapshots.push_back(Take());
    }
    ASSERT_TRUE(sim().runCommand("volantra/recorder/stop"));
    EXPECT_EQ(RecorderMenu()[0], "Start Recording");

    const auto names = Recordings(".vld");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].substr(0, 9), "REC_KSFO_") << names[0];
    // Only the length is compared, because the date and time in the name change from run to run.
    EXPECT_EQ(names[0].size(), std::string("REC_KSFO_20261225_103000.vld").size()) << names[0];
    EXPECT_TRUE(Recordings(".vls").empty()) << "a set only when traffic was recorded";
    const TrackData track = ReadRecording(names[0]);
    EXPECT_EQ(track.header.header_size, kHeaderSize);
    EXPECT_EQ(track.header.record_size, kRecordSize);
    EXPECT_EQ(track.header.file_version, 3);
    EXPECT_EQ(track.header.file_type, 1);
    EXPECT_EQ(track.header.frame_offset, 0);
    EXPECT_EQ(track.header.recorded_fps, static_cast<float>(rate));
    EXPECT_STREQ(track.header.aircraft_path, kUserModel);

    // One record per 1/rate of the eight seconds, the first at the first frame of the recording.
    const double period = 1.0 / rate, frame_time = 1.0 / 60;
    ASSERT_NEAR(static_cast<double>(track.records.size()), 8.0 * rate, 1.0);
    for (size_t k = 0; k < track.records.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << "record " << k);
        const FrameRecord &r = track.records[k];
        if (k > 0) {
            // At rate 50 a period is 1.2 frames, so gaps are one or two frames long: 0.0167 or
            // 0.0333 seconds around 0.02, both within a frame of it.
            EXPECT_NEAR(r.elapsed_time - track.records[k - 1].elapsed_time, period, frame_time + 1e-4);
        }
        // Both times count from the first sampled frame. Half a frame of tolerance lets no more
        // than one snapshot match, so a record can't be excused by a neighbouring frame.
        const auto at = std::find_if(snapshots.begin(), snapshots.end(), [&](const Snapshot &s) {
            return std::abs(s.time - snapshots[0].time - r.elapsed_time) < frame_time / 2;
        });
        ASSERT_NE(at, snapshots.end());
        FrameRecord expected = at->values;
        expected.elapsed_time = r.elapsed_time;
        // Compares every byte with no tolerance; elapsed_time was copied from the record just
        // above, so it cannot cause a mismatch.
        EXPECT_EQ(std::memcmp(&expected, &r, sizeof r), 0)
            << "lat " << r.latitude << " / " << expected.latitude << ", flaps " << r.flaps << " / " << expected.flaps
            << ", gear[3] " << r.landing_gear[3] << " / " << expected.landing_gear[3] << ", nav " << r.nav_lights
            << " / " << expected.nav_lights;
    }

    // The recording, played in slot 1, follows the recorded path.
    PlayFirstTrack();
    // The path comes from the recorded file, not from the flight, so what follows measures the
    // playback alone.
    const std::vector<LocalPoint> path = WorldPath(track.records);
    // Long enough for a record a tick at the clock's rate, whatever the frames make of it.
    const std::vector<LocalPoint> replay = TraceAircraft(1, track.records.size() / 20.0 + 2.0);
    double farthest = 0;
    for (const LocalPoint &p : replay) farthest = std::max(farthest, DistanceToPath(p, path));
    // Closeness alone would also hold for an aircraft standing still on the path; the checks of
    // the last and first points show that it flew along it.
    EXPECT_LT(farthest, 0.5);
    EXPECT_LT(Distance(replay.back(), path.back()), 0.5) << "the replay reached the end of the path";
    EXPECT_GT(Distance(replay.front(), path.back()), 1000.0) << "and started far from it";
}

// Ten a second divides the 60 frames evenly, six frames to a record; fifty does not, which
// exercises uneven gaps.
INSTANTIATE_TEST_SUITE_P(Rates, OwnFlightRecording, ::testing::Values(10, 50));

}  // namespace
