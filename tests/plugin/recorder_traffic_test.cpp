// The traffic around the user recorded from the TCAS arrays while Volantra plays a set of
// three tracks: each target into its own track, replayed alone on its original's path, and
// the written set loads in Volantra and plays them all; a target in sight twice, two tracks;
// aircraft that stand or jump; a disk that fills up.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "recorder_scenario.h"

namespace {

using namespace recorder_scenario;

// Records 0 to 399 lie 0.04 s apart, so an original lasts 15.96 s. The recorder starts about 1.5 s
// into the playback and runs for at most ten seconds here, so it finishes before a circuit loops;
// the jump back to the start would split a target's track in two.
constexpr int kOriginalRecords = 400;

// Three different circuits around the airport, every field moving.
std::vector<FrameRecord> Circuit(int n) {
    std::vector<FrameRecord> records;
    for (int k = 0; k < kOriginalRecords; ++k) {
        // 400 steps of 0.012 rad sweep 4.8 rad, less than a full turn, so a circuit does not meet
        // its own start. With a radius of about 440 m, neighbouring records lie some 5.3 m apart,
        // which lets a position within 1 m of a record identify that record.
        const double angle = n * 2.0 + k * 0.012;
        FrameRecord r{};
        // The centres are 0.01 degrees of latitude apart and each circle reaches 0.004 to either
        // side, so the three circuits stay clear of each other and a target recorded into the
        // wrong track would be far off its path.
        r.latitude = 37.60 + 0.01 * n + 0.004 * std::sin(angle);
        r.longitude = -122.39 + 0.005 * std::cos(angle);
        r.altitude = 3.28 * (150.0 + 60.0 * n + 0.3 * k);
        r.local_x = r.local_y = r.local_z = 0;  // a version 3 track plays from its world position
        r.heading = static_cast<float>(std::fmod(angle * 57.3 + 90.0, 360.0));
        r.pitch = static_cast<float>(2.0 * std::sin(k * 0.05));
        // Constant within a circuit but different between them: -10, -5 and 0 degrees for n = 1, 2
        // and 3.
        r.roll = static_cast<float>(-15.0 + 5.0 * n);
        // All gear values of a record are equal, which ExpectShownFields relies on when it
        // compares each recorded one with the original's first. The periods of 50, 30 and 7
        // records keep gear, flaps and speedbrake from moving in step.
        for (float &gear : r.landing_gear) gear = static_cast<float>(k % 50) / 50.0f;
        r.flaps = static_cast<float>(k % 30) / 30.0f;
        r.speedbrake = static_cast<float>(k % 7) / 7.0f;
        // The five lights are the low five bits of k, so neighbouring records differ in at least
        // the taxi lights. Record 5, binary 00101, has taxi and beacon lights on and the others
        // off.
        r.taxi_lights = k & 1;
        r.landing_lights = (k >> 1) & 1;
        r.beacon_lights = (k >> 2) & 1;
        r.nav_lights = (k >> 3) & 1;
        r.strobe_lights = (k >> 4) & 1;
        r.elapsed_time = 0.04f * k;
        records.push_back(r);
    }
    return records;
}

// The fields a target shows and the recorder keeps, equal to those of the original's record.
void ExpectShownFields(const FrameRecord &recorded, const FrameRecord &original) {
    // Compared for exact equality: a value blended from two records, or taken from the record next
    // to the right one, fails here.
    EXPECT_EQ(recorded.heading, original.heading);
    EXPECT_EQ(recorded.pitch, original.pitch);
    EXPECT_EQ(recorded.roll, original.roll);
    for (float gear : recorded.landing_gear) EXPECT_EQ(gear, original.landing_gear[0]);
    EXPECT_EQ(recorded.flaps, original.flaps);
    EXPECT_EQ(recorded.speedbrake, original.speedbrake);
    EXPECT_EQ(recorded.taxi_lights, original.taxi_lights);
    EXPECT_EQ(recorded.landing_lights, original.landing_lights);
    EXPECT_EQ(recorded.beacon_lights, original.beacon_lights);
    EXPECT_EQ(recorded.nav_lights, original.nav_lights);
    EXPECT_EQ(recorded.strobe_lights, original.strobe_lights);
}

// Works from known originals: SetUp writes the circuits, RecordTheCircuits turns them into
// recordings and fills own_ and stem_, and StartVolantraWith moves chosen files to a second root
// to replay them. TargetTrack gives a usable name only once stem_ is set.
class TrafficRecording : public RecorderScenario {
protected:
    void SetUp() override {
        for (int n = 1; n <= 3; ++n) originals_.push_back(Circuit(n));
        // The model says what type it is; the aircraft map gives recorded traffic of that type this model.
        std::ofstream(fs::path(root_.path()) / kAircraftPath) << "I\n1100 Version\nACF\nP acf/_ICAO GLID\n";
        // The originals, the model and the map are all on disk before StartBoth creates the
        // simulator.
        WriteOriginals(root_);
        // An output stream does not create folders, and StartBoth makes this one only later, so it
        // has to be made here for the map to be written.
        fs::create_directories(recorderFolder());
        std::ofstream(recorderFolder() / "aircraft_map.txt") << "; type model\nGLID Aircraft/Test/Glider.acf\n";
    }

    void WriteOriginals(const SimulatorRoot &root) const {
        // Zeroed, so slot 0 and the slots after 3 stay unused in the set that is written.
        SetEntry entries[kSetEntryCount] = {};
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "circuit" + std::to_string(n) + ".vld";
            WriteTrackFile(root.pluginFolder() / name, 3, originals_[n - 1]);
            SetEntry &e = entries[n];
            e.in_use = e.loaded = e.loop = 1;
            std::snprintf(e.track_name, sizeof e.track_name, "%s", name.c_str());
            // The marks are record indexes, not counts: playback runs from record 1 to record 399,
            // the last of the 400.
            e.offset = e.mark_in = 1;
            e.mark_out = kOriginalRecords - 1;
        }
        // A set file is the plain memory image of the whole entry array. The temporary stream
        // closes at the end of the statement, so the file is complete before anything loads it.
        std::ofstream(root.pluginFolder() / "circuits.vls", std::ios::binary)
            .write(reinterpret_cast<const char *>(entries), sizeof entries);
    }

    // Volantra plays the circuits while the recorder records ten seconds of the traffic.
    void RecordTheCircuits() {
        // Four aircraft are the user and three others, one for each circuit.
        PlaySetAndRecordTraffic("[CONFIG]\nRecordRate = 10\n[DEBUG]\nLogFile = 1\n", 4);
        sim().runSeconds(10.0);
        ASSERT_TRUE(PickRecorder("Stop Recording"));
        const auto names = Recordings(".vld");
        ASSERT_EQ(names.size(), 4u) << "the user's track and one a target";
        // Recordings sorts the names and '.' comes before '_', so the user's "REC_x.vld" precedes
        // "REC_x_A00001.vld". Dropping the four characters of ".vld" leaves the stem that the
        // target tracks and the set share.
        own_ = names[0];
        stem_ = own_.substr(0, own_.size() - 4);
    }

    // Holds for a single digit n only; the set test reads that digit back from the name.
    std::string TargetTrack(int n) const { return stem_ + "_A0000" + std::to_string(n) + ".vld"; }

    // A fresh root holding the files, with Volantra alone.
    void StartVolantraWith(SimulatorRoot &root, const std::vector<std::string> &names) {
        // The old simulator must go first: assigning the new one directly would construct it while
        // the old one still exists.
        sim_.reset();
        // These copies do not allow overwriting and throw if the file is already there, so each
        // call needs a new root.
        for (const std::string &name : names) fs::copy_file(root_.pluginFolder() / name, root.pluginFolder() / name);
        fs::create_directories(fs::path(root.path()) / "Aircraft/Default");
        std::ofstream(fs::path(root.path()) / kUserModel) << "model\n";
        fs::create_directories(root.pluginFolder() / "64");
        fs::copy_file(fs::path(VOLANTRA_TEST_BINARY_DIR) / "plugin/lin.xpl", root.pluginFolder() / "64/lin.xpl");
        xpsim::HostConfig config;
        config.root = root.path();
        sim_ = std::make_unique<xpsim::Simulator>(config, false);
    }

    // Circuit n is at index n - 1.
    std::vector<std::vector<FrameRecord>> originals_;
    // The file name of the user's own track, and the same name without its extension.
    std::string own_, stem_;
};

TEST_F(TrafficRecording, EachTargetsTrackFollowsItsOriginalAndReplaysAloneOnItsPath) {
    RecordTheCircuits();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(TargetTrack(n));
        const TrackData track = ReadRecording(TargetTrack(n));
        EXPECT_EQ(track.header.file_version, 3);
        EXPECT_EQ(track.header.file_type, 1);
        EXPECT_EQ(track.header.recorded_fps, 10.0f);
        EXPECT_STREQ(track.header.aircraft_path, kAircraftPath) << "from the aircraft map";
        // Ten seconds at ten records a second, with one record of leeway at the ends.
        EXPECT_NEAR(static_cast<double>(track.records.size()), 100.0, 1.0);
        const std::vector<LocalPoint> original = WorldPath(originals_[n - 1]);
        const std::vector<LocalPoint> recorded = WorldPath(track.records);
        for (size_t k = 0; k < recorded.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "record " << k);
            // The original record shown then: the nearest of the path.
            size_t nearest = 0;
            for (size_t i = 1; i < original.size(); ++i)
                if (Distance(recorded[k], original[i]) < Distance(recorded[k], original[nearest])) nearest = i;
            // Neighbouring originals are about 5.3 m apart, so within 1 m only one of them can
            // match, and its fields are the ones to compare.
            EXPECT_LT(Distance(recorded[k], original[nearest]), 1.0);
            ExpectShownFields(track.records[k], originals_[n - 1][nearest]);
        }
    }

    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(TargetTrack(n));
        SimulatorRoot alone;
        StartVolantraWith(alone, {TargetTrack(n)});
        PlayFirstTrack();
        const std::vector<LocalPoint> original = WorldPath(originals_[n - 1]);
        // PlayFirstTrack loads into slot 1, which moves multiplayer aircraft 1. Seven seconds are
        // 420 frames and stay within the ten seconds recorded, so the trace contains no loop or
        // end of track.
        const std::vector<LocalPoint> replay = TraceAircraft(1, 7.0);
        double farthest = 0;
        // Measured to the segments of the path, not to its records, because a replayed frame can
        // fall between two of them. Recorded points 0.1 s apart are about 13 m from each other,
        // and a straight line between them strays only some 5 cm from the arc, far below the
        // limit.
        for (const LocalPoint &p : replay) farthest = std::max(farthest, DistanceToPath(p, original));
        EXPECT_LT(farthest, 1.0);
        // Without this check an aircraft standing still on the path would pass. At about 130 m/s
        // it should end several hundred metres from where it began, even after a late start.
        EXPECT_GT(Distance(replay.front(), replay.back()), 100.0) << "the replay moved";
    }
}

TEST_F(TrafficRecording, TheWrittenSetLoadsInVolantraAndPlaysAllThree) {
    RecordTheCircuits();
    const auto sets = Recordings(".vls");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], stem_ + ".vls");
    SetEntry entries[kSetEntryCount] = {};
    std::ifstream(root_.pluginFolder() / sets[0], std::ios::binary)
        .read(reinterpret_cast<char *>(entries), sizeof entries);
    std::vector<std::string> in_set;
    for (int s = 1; s < kSetEntryCount; ++s) {
        if (!entries[s].in_use) continue;
        in_set.push_back(entries[s].track_name);
        EXPECT_EQ(entries[s].loop, 1);
        EXPECT_EQ(entries[s].mark_in, 1);
        // The last index again: a track of 100 records must have 99 here.
        EXPECT_EQ(entries[s].mark_out, static_cast<int>(ReadRecording(entries[s].track_name).records.size()) - 1);
    }
    // Sorted because the order of the slots is not what is tested. The expected list is already in
    // sorted order, the user's track first.
    std::sort(in_set.begin(), in_set.end());
    EXPECT_EQ(in_set, (std::vector<std::string>{own_, TargetTrack(1), TargetTrack(2), TargetTrack(3)}));

    SimulatorRoot replay;
    StartVolantraWith(replay, {sets[0], own_, TargetTrack(1), TargetTrack(2), TargetTrack(3)});
    // The targets' headers name this model, and StartVolantraWith writes only the user's, so it is
    // added here before "Run".
    std::ofstream(fs::path(replay.path()) / kAircraftPath) << "model\n";
    ASSERT_TRUE(Pick("Run"));
    LoadFirstSet();
    Click(kForwardButton);
    // The same wait as in PlaySetAndRecordTraffic: a trace begun before the clock's tick could
    // start with aircraft not yet in place.
    sim().runSeconds(1.5);
    for (int s = 1; s < kSetEntryCount; ++s) {
        const std::string name = entries[s].track_name;
        // The user's own track has no circuit to be compared with.
        if (name == own_ || !entries[s].in_use) continue;
        SCOPED_TRACE(name);
        // The character before ".vld": "..._A00002.vld" gives 2. The slot cannot serve for this,
        // as the recorder chooses which track goes into which slot.
        const int n = name[name.size() - 5] - '0';
        const std::vector<LocalPoint> original = WorldPath(originals_[n - 1]);
        // The slots are traced one after the other, each a second further into the replay. The
        // last trace ends about 4.5 s in, well before the tracks loop.
        const std::vector<LocalPoint> played = TraceAircraft(s, 1.0);
        EXPECT_GT(Distance(played.front(), played.back()), 10.0) << "slot " << s << " plays";
        for (const LocalPoint &p : played) EXPECT_LT(DistanceToPath(p, original), 1.0);
    }
}

TEST_F(TrafficRecording, UntickingTrafficEndsEachTargetsTrackAndTickingAgainStartsNewOnes) {
    PlaySetAndRecordTraffic("[CONFIG]\nRecordRate = 10\n", 4);
    sim().runSeconds(4.0);
    ASSERT_TRUE(PickRecorder("Record Traffic Too"));
    EXPECT_EQ(xpsim::menus::items({"Plugins", "Volantra Recorder"}).at(1).check, xplm_Menu_Unchecked);
    sim().runSeconds(2.0);
    ASSERT_TRUE(PickRecorder("Record Traffic Too"));
    sim().runSeconds(2.0);
    ASSERT_TRUE(PickRecorder("Stop Recording"));

    const auto names = Recordings(".vld");
    ASSERT_EQ(names.size(), 7u) << "the user's track and two a target";
    const std::string stem = names[0].substr(0, names[0].size() - 4);
    const TrackData first = ReadRecording(stem + "_A00001.vld"), second = ReadRecording(stem + "_A00001_2.vld");
    EXPECT_NEAR(static_cast<double>(first.records.size()), 40.0, 1.0);
    EXPECT_NEAR(static_cast<double>(second.records.size()), 20.0, 1.0);
    // The two seconds unticked plus one record interval of 0.1 s. Both tracks therefore count time
    // from the start of the recording; a second track starting again at zero would give about
    // -3.9.
    EXPECT_NEAR(second.records.front().elapsed_time - first.records.back().elapsed_time, 2.1, 0.05);
    // Four, two and two seconds at ten records a second: the user's track has no gap while the
    // traffic is off.
    EXPECT_EQ(ReadRecording(names[0]).records.size(), 80u) << "the user's own flight throughout";
}

// A traffic source that writes the arrays itself, as traffic plug-ins do, and leaves the mode S
// addresses at 0: each target still gets a track of its own.
TEST_F(TrafficRecording, TargetsWithoutAddressFromAPlugInThatOverridesTheArraysStayApart) {
    StartBoth("", 20);
    sim().setDataref("sim/operation/override/override_TCAS", 1);
    // The count includes index 0, so 3 means that targets 1 and 2 are present.
    sim().setDataref("sim/cockpit2/tcas/indicators/tcas_num_acf", 3);
    const std::string position = "sim/cockpit2/tcas/targets/position/";
    const auto place = [&](int frame) {
        for (int target = 1; target <= 2; ++target) {
            const double direction = target == 1 ? 1.0 : -1.0;
            // The targets move apart, one along +x and one along -x, by 10 m a frame.
            sim().setDataref(position + "x", direction * (100.0 + 10.0 * frame), target);
            sim().setDataref(position + "y", 300.0, target);
            sim().setDataref(position + "z", 50.0 * target, target);
            sim().setDataref("sim/cockpit2/tcas/targets/modeS_id", 0, target);
        }
    };
    ASSERT_TRUE(PickRecorder("Record Traffic Too"));
    ASSERT_TRUE(PickRecorder("Start Recording"));
    for (int frame = 0; frame < 180; ++frame) {
        // Written before the frame runs, so that the recorder finds this frame's position in the
        // arrays.
        place(frame);
        sim().runFrames(1);
    }
    ASSERT_TRUE(PickRecorder("Stop Recording"));

    const auto names = Recordings(".vld");
    ASSERT_EQ(names.size(), 3u);
    const std::string stem = names[0].substr(0, names[0].size() - 4);
    for (int target = 1; target <= 2; ++target) {
        SCOPED_TRACE(target);
        // With no address to name the file by, the target's index in the arrays is used.
        const TrackData data = ReadRecording(stem + "_TCAS" + std::to_string(target) + ".vld");
        // 180 frames at 60 a second are three seconds; with no rate in the settings this makes ten
        // records a second.
        ASSERT_EQ(data.records.size(), 30u);
        for (size_t k = 1; k < data.records.size(); ++k) {
            EXPECT_EQ(data.records[k].local_z, 50.0 * target) << "one target's track holds that target only";
            // Six frames between records make a step of 60 m. The sign turns the westward target's
            // steps positive too, so a record of the other target mixed in would show as a step
            // the wrong way.
            EXPECT_GT((target == 1 ? 1 : -1) * (data.records[k].local_x - data.records[k - 1].local_x), 50.0);
        }
    }
}

TEST_F(TrafficRecording, ASimulatorWithoutTargetsRecordsTheUserAloneAndTheLogSaysWhy) {
    // Set up by hand instead of through StartBoth, which does not take a simulator version;
    // Volantra is not installed here either.
    fs::create_directories(recorderFolder() / "64");
    fs::copy_file(fs::path(VOLANTRA_TEST_BINARY_DIR) / "recorder/lin.xpl", recorderFolder() / "64/lin.xpl");
    std::ofstream(recorderFolder() / "VolantraRecorder.ini") << "[DEBUG]\nLogFile = 1\n";
    xpsim::HostConfig config;
    config.root = root_.path();
    config.xplaneVersion = 11000;
    sim_ = std::make_unique<xpsim::Simulator>(config, false);
    ASSERT_TRUE(PickRecorder("Record Traffic Too"));
    ASSERT_TRUE(PickRecorder("Start Recording"));
    sim().runSeconds(1.0);
    ASSERT_TRUE(PickRecorder("Stop Recording"));
    EXPECT_EQ(Recordings(".vld").size(), 1u);
    EXPECT_TRUE(Recordings(".vls").empty()) << "no traffic, no set";
    EXPECT_NE(RecorderLog().find("Dataref not found: sim/cockpit2/tcas/indicators/tcas_num_acf\n"), std::string::npos)
        << RecorderLog();
}

// A set playing one track in slot 1.
class OneTrackTraffic : public RecorderScenario {
protected:
    // Records 0.04 s apart flying along x at 200 m, east or west as x goes.
    template <typename X>
    static std::vector<FrameRecord> AlongX(int count, X x_of) {
        std::vector<FrameRecord> records;
        for (int k = 0; k < count; ++k) {
            FrameRecord r{};
            double elevation;
            XPLMLocalToWorld(x_of(k), 200.0, 0.0, &r.latitude, &r.longitude, &elevation);
            // Altitudes are stored in feet while the simulator works in metres; WorldPath divides
            // by the same factor.
            r.altitude = elevation * kFeetPerMetre;
            // The heading follows the step to the next record; the last record has none and takes
            // the step that led to it. In ThereAndBack, record 199 at 1485 m still heads east and
            // record 200 at 1500 m already heads west.
            const bool west = k + 1 < count ? x_of(k + 1) < x_of(k) : x_of(k) < x_of(k - 1);
            r.heading = west ? 270.0f : 90.0f;
            r.elapsed_time = 0.04f * k;
            records.push_back(r);
        }
        return records;
    }
    void WriteOneTrackSet(const std::string &name, const std::vector<FrameRecord> &records, bool loop) const {
        WriteTrackFile(root_.pluginFolder() / name, 3, records);
        SetEntry entries[kSetEntryCount] = {};
        entries[1].in_use = entries[1].loaded = entries[1].offset = entries[1].mark_in = 1;
        entries[1].loop = loop ? 1 : 0;
        entries[1].mark_out = static_cast<int32_t>(records.size()) - 1;
        std::snprintf(entries[1].track_name, sizeof entries[1].track_name, "%s", name.c_str());
        std::ofstream(root_.pluginFolder() / "one.vls", std::ios::binary)
            .write(reinterpret_cast<const char *>(entries), sizeof entries);
    }
};

// A target that flies through the radius, turns and flies through it again.
class TrafficInAndOutOfSight : public OneTrackTraffic {
protected:
    static std::vector<FrameRecord> ThereAndBack() {
        // From -1500 m to 1500 m at record 200 and back to -1485 m, at 15 m per 0.04 s or 375 m/s,
        // in just under 16 s.
        return AlongX(400, [](int k) { return k < 200 ? -1500.0 + 15.0 * k : 1500.0 - 15.0 * (k - 200); });
    }
};

TEST_F(TrafficInAndOutOfSight, EachStretchInSightIsATrackOfItsOwn) {
    // Not looped: a second round would bring the target into the radius a third time before the 21
    // s are over.
    WriteOneTrackSet("there_and_back.vld", ThereAndBack(), false);

    // 0.3 nautical miles are 555.6 m. When recording starts the target is still at about -940 m or
    // further out, so both passes are seen from their beginning.
    PlaySetAndRecordTraffic("[CONFIG]\nTrafficRadiusNm = 0.3\n", 2);
    sim().runSeconds(21.0);
    ASSERT_TRUE(PickRecorder("Stop Recording"));

    const auto names = Recordings(".vld");
    ASSERT_EQ(names.size(), 3u);
    const std::string stem = names[0].substr(0, names[0].size() - 4);
    EXPECT_EQ(names[1], stem + "_A00001.vld");
    EXPECT_EQ(names[2], stem + "_A00001_2.vld") << "seen again: a new track";
    const double radius = 0.3 * 1852.0;
    for (const std::string &name : {names[1], names[2]}) {
        SCOPED_TRACE(name);
        const TrackData data = ReadRecording(name);
        ASSERT_GT(data.records.size(), 20u) << "three seconds in sight";
        for (const FrameRecord &r : data.records) EXPECT_LE(std::abs(r.local_x), radius);
        // Records are 37.5 m apart at this speed, so the first and last of a pass must lie within
        // 60 m of the edge of the radius.
        EXPECT_GT(std::abs(data.records.front().local_x), radius - 60.0) << "from where it came in sight";
        EXPECT_GT(std::abs(data.records.back().local_x), radius - 60.0) << "to where it went out of it";
    }
}

// Volantra holds three aircraft and plays one: a straight run east that loops back to its
// start. The two it holds stand where they are; the one it plays jumps at every loop.
class TrafficThatDoesNotFly : public OneTrackTraffic {
protected:
    static std::vector<FrameRecord> RunEast() {
        // 5 m per 0.04 s is 125 m/s. A run takes about 6 s and each loop then jumps back some 740
        // m, so 20 s of recording see several runs.
        return AlongX(150, [](int k) { return -375.0 + 5.0 * k; });
    }
};

TEST_F(TrafficThatDoesNotFly, StandingAircraftAreNotRecordedAndEachLoopStartsANewTrack) {
    WriteOneTrackSet("run_east.vld", RunEast(), true);
    PlaySetAndRecordTraffic("[CONFIG]\nRecordRate = 10\n[DEBUG]\nLogFile = 1\n", 4);
    sim().runSeconds(20.0);
    ASSERT_TRUE(PickRecorder("Stop Recording"));

    const auto names = Recordings(".vld");
    ASSERT_GE(names.size(), 3u) << "the user's track and at least two of the runs";
    const std::string stem = names[0].substr(0, names[0].size() - 4);
    for (size_t i = 1; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Compares the beginning of the name only, so that the numbered tracks of later runs match
        // as well.
        EXPECT_EQ(names[i].rfind(stem + "_A00001", 0), 0u) << "only the aircraft that flies";
        const TrackData data = ReadRecording(names[i]);
        ASSERT_GT(data.records.size(), 10u);
        const std::vector<LocalPoint> path = WorldPath(data.records);
        for (size_t k = 1; k < path.size(); ++k) {
            const double step = Distance(path[k - 1], path[k]);
            const double seconds = data.records[k].elapsed_time - data.records[k - 1].elapsed_time;
            EXPECT_GT(step, 0.0) << "record " << k;
            // A normal step is 12.5 m in 0.1 s, or 125 m/s. The jump back recorded as one step
            // would come to about 7400 m/s.
            EXPECT_LT(step / seconds, 1000.0) << "record " << k << ": a step no aircraft makes";
        }
    }
    EXPECT_NE(RecorderLog().find("2 targets never moved and were not recorded\n"), std::string::npos) << RecorderLog();
    SetEntry entries[kSetEntryCount] = {};
    std::ifstream(root_.pluginFolder() / Recordings(".vls").at(0), std::ios::binary)
        .read(reinterpret_cast<char *>(entries), sizeof entries);
    int in_set = 0;
    for (const SetEntry &entry : entries) in_set += entry.in_use;
    // names includes the user's track, and so does the set.
    EXPECT_EQ(in_set, static_cast<int>(names.size())) << "the set plays every track written";
}

// Three circuits recorded with their traffic until the disk fills up: the recording stops at
// the first record that does not fit, every track keeps its whole records, and the set that
// plays them is written while there is room for it.
class TrafficOnAFullDisk : public TrafficRecording {
protected:
    // Records without stopping, so that each test can limit the disk while the files are still
    // open. It sets stem_ itself because RecordTheCircuits is not used here, and TargetTrack needs
    // it.
    void StartRecording(double seconds) {
        PlaySetAndRecordTraffic("[CONFIG]\nRecordRate = 10\n", 4);
        sim().runSeconds(seconds);
        names_ = Recordings(".vld");
        ASSERT_EQ(names_.size(), 4u);
        stem_ = names_[0].substr(0, names_[0].size() - 4);
    }
    // The four tracks as they were at the end of StartRecording, sorted, the user's first.
    std::vector<std::string> names_;
};

TEST_F(TrafficOnAFullDisk, EveryTrackEndsAtAWholeRecordAndTheSetPlaysThem) {
    StartRecording(5.0);
    const uintmax_t own = FileSize(names_[0]);
    ASSERT_GT(own + 2 * kRecordSize, 6000u) << "the set still fits";
    {
        // The limit applies to each file. Two more records fit into the user's track, and the
        // third would be cut off after 50 bytes. The inner block lifts the limit before the files
        // are checked.
        file_test_support::FileSizeLimit full(own + 2 * kRecordSize + 50);
        sim().runSeconds(1.0);
    }
    // The item's name shows that the recording ended by itself; nothing here picks "Stop
    // Recording".
    EXPECT_EQ(RecorderMenu().at(0), "Start Recording");
    ExpectOnlyWholeRecords();
    // The 50 bytes that still fitted must be gone again, leaving exactly the two whole records.
    EXPECT_EQ(FileSize(names_[0]), own + 2 * kRecordSize);
    EXPECT_NE(SimulatorLog().find("Recording stopped: cannot write " + names_[0]), std::string::npos) << SimulatorLog();
    EXPECT_NE(SimulatorLog().find("Recording stopped :: 4 tracks\n"), std::string::npos) << SimulatorLog();

    SetEntry entries[kSetEntryCount] = {};
    std::ifstream(root_.pluginFolder() / (stem_ + ".vls"), std::ios::binary)
        .read(reinterpret_cast<char *>(entries), sizeof entries);
    std::vector<std::string> in_set;
    for (const SetEntry &entry : entries) {
        if (!entry.in_use) continue;
        in_set.push_back(entry.track_name);
        EXPECT_EQ(entry.mark_out, static_cast<int>(ReadRecording(entry.track_name).records.size()) - 1);
    }
    std::sort(in_set.begin(), in_set.end());
    EXPECT_EQ(in_set, names_);
}

// The user's aircraft moved a kilometre starts a new, short track of its own, so that the
// traffic tracks are the longest and the first the full disk refuses.
TEST_F(TrafficOnAFullDisk, ATrafficTrackTheDiskRefusesIsCutBackToo) {
    StartRecording(5.0);
    // 0.01 degrees of latitude is about 1.1 km. The jump ends the user's first track at five
    // seconds, while the targets' tracks keep growing past it.
    sim().setUserPosition(sim().dataref("sim/flightmodel/position/latitude") + 0.01,
                          sim().dataref("sim/flightmodel/position/longitude"), 10.0, 0.0);
    sim().runSeconds(0.5);
    ASSERT_EQ(Recordings(".vld").size(), 5u) << "the user's second track";
    const uintmax_t traffic = FileSize(TargetTrack(1));
    {
        // Room for one more record and 50 bytes of the next.
        file_test_support::FileSizeLimit full(traffic + kRecordSize + 50);
        sim().runSeconds(1.0);
    }
    EXPECT_EQ(RecorderMenu().at(0), "Start Recording");
    ExpectOnlyWholeRecords();
    EXPECT_NE(SimulatorLog().find("Recording stopped: cannot write " + TargetTrack(1) + " (File too large); it ends at "
                                  "its last whole record (" +
                                  std::to_string((traffic - kHeaderSize) / kRecordSize + 1) + " records)\n"),
              std::string::npos)
        << SimulatorLog();
}

TEST_F(TrafficOnAFullDisk, ASetThatDoesNotFitIsReportedAndTheTracksStay) {
    StartRecording(1.0);
    {
        // Set only now, as the set is written when the recording stops. The one-second tracks are
        // already on disk and are not affected.
        file_test_support::FileSizeLimit full(3000);
        ASSERT_TRUE(PickRecorder("Stop Recording"));
    }
    ExpectOnlyWholeRecords();
    // Stopping still succeeds: a failed set costs neither a track nor the stop itself.
    EXPECT_EQ(Recordings(".vld"), names_);
    EXPECT_TRUE(Recordings(".vls").empty());
    EXPECT_FALSE(fs::exists(root_.pluginFolder() / (stem_ + ".vls.tmp"))) << "no piece of it left";
    EXPECT_NE(SimulatorLog().find("Cannot write the set " + stem_ + ".vls\n"), std::string::npos) << SimulatorLog();
}

}  // namespace
