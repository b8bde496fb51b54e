// With ReplayAtRecordedSpeed the plug-in, started in this process on the stand-in, places each
// playing aircraft on every frame between two records at its track's own rate.
#include <gtest/gtest.h>

#include <XPLMGraphics.h>

#include <cmath>
#include <string>
#include <vector>

#include "playback/frame.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "shell/callbacks.h"

namespace {

using namespace test_support;

constexpr int kFps = 40;                   // 25 records a second: five eighths of a record a frame
constexpr double kRecordsAFrame = 25.0 / kFps;
constexpr const char *kOn = "[CONFIG]\nReplayAtRecordedSpeed = 1\nFrameRate = 10\n";

class RecordedSpeedTest : public ::testing::Test {
protected:
    void Start(const std::string &settings_text) {
        ResetSimulator(root_, 12100, kFps);
        root_.writeSettings(settings_text);
        StartPlugin();
        ClearTrackTable();
    }
    void TearDown() override {
        StopPlugin();
        ClearTrackTable();
    }

    // Version 3 records 1e-4 degrees apart; `recorded_fps` 25 in the header, or none and the
    // records' elapsed times spaced for the given rate.
    void Load(int32_t slot, int records, double rate_from_elapsed = 0.0, const char *name = "flight.vld") {
        std::vector<FrameRecord> track = NumberedRecords(records);
        FileHeader header = Header(3);
        if (rate_from_elapsed > 0.0) {
            header.recorded_fps = 0.0f;
            for (int k = 0; k < records; ++k) track[k].elapsed_time = static_cast<float>(k / rate_from_elapsed);
        }
        std::ofstream out(root_.pluginFolder() / name, std::ios::binary);
        out.write(reinterpret_cast<const char *>(&header), sizeof header);
        out.write(reinterpret_cast<const char *>(track.data()), static_cast<std::streamsize>(track.size() * sizeof(FrameRecord)));
        out.close();
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot(name, slot), 1);
    }
    void PlaceAt(int32_t slot, int32_t record) {
        SetFramePosition(slot, record);
        SetRecordIndex(slot, record);
    }
    void Play(int32_t slot, bool forwards) {
        selected_slot = slot;
        forward = forwards ? 1 : 0;
        playing = 1;
    }
    void Frames(int count) {
        for (int k = 0; k < count; ++k) RunFrame();
    }

    // The aircraft stands `at` records along the track (2.5: half way from record 2 to 3), to a
    // tenth of a millimetre: the simulator's frame times are single precision.
    static void ExpectAt(int n, double at) {
        SCOPED_TRACE(::testing::Message() << "aircraft " << n << " at " << at);
        const int k = static_cast<int>(std::floor(at));
        const double f = at - k;
        const FrameRecord a = NumberedRecord(k), b = NumberedRecord(k + 1);
        double ax, ay, az, bx, by, bz;
        XPLMWorldToLocal(a.latitude, a.longitude, a.altitude / 3.28, &ax, &ay, &az);
        XPLMWorldToLocal(b.latitude, b.longitude, b.altitude / 3.28, &bx, &by, &bz);
        EXPECT_NEAR(Multiplayer(n, "x"), ax + (bx - ax) * f, 1e-4);
        EXPECT_NEAR(Multiplayer(n, "y"), ay + (by - ay) * f, 1e-4);
        EXPECT_NEAR(Multiplayer(n, "z"), az + (bz - az) * f, 1e-4);
        EXPECT_NEAR(Multiplayer(n, "the"), a.pitch + (b.pitch - a.pitch) * f, 1e-4);
        EXPECT_NEAR(Multiplayer(n, "flap_ratio"), a.flaps + (b.flaps - a.flaps) * f, 1e-5);
        // Lights change at a record: not tested right at one.
        if (f > 0.01 && f < 0.99) {
            EXPECT_EQ(Multiplayer(n, "taxi_light_on"), a.taxi_lights);
        }
    }

    SimulatorRoot root_;
};

TEST_F(RecordedSpeedTest, EachFramePlacesTheAircraftAtItsPlayTimeForwardAndInReverse) {
    Start(kOn);
    Load(2, 200);
    const struct {
        bool forwards;
        int32_t from;
    } cases[] = {{true, 10}, {false, 150}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.forwards ? "forward" : "reverse");
        playing = 0;
        PlaceAt(2, c.from);
        Play(2, c.forwards);
        for (int frame = 1; frame <= 100; ++frame) {
            RunFrame();
            const double at = c.from + (c.forwards ? 1 : -1) * frame * kRecordsAFrame;
            ExpectAt(2, at);
            if (at - std::floor(at) > 0.01) {
                EXPECT_EQ(slots[2].record_index, static_cast<int32_t>(std::floor(at))) << "the record at or before the play time";
            }
        }
    }
}

TEST_F(RecordedSpeedTest, LoopsWrapAtTheMarksByPlayTime) {
    Start(kOn);
    Load(1, 100);
    const struct {
        bool forwards;
        int32_t from;
        double after_two_frames;
    } cases[] = {
        // 9.0, 9.625, then 10.25 is past mark_out 10: 0.25 on from mark_in 5.
        {true, 9, 5.25},
        // 6.0, 5.375, then 4.75 is past mark_in 5: 0.25 back from mark_out 10.
        {false, 6, 9.75},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.forwards ? "forward" : "reverse");
        playing = 0;
        slots[1].loop = 1;
        SetMarkIn(1, 5);
        SetMarkOut(1, 10);
        PlaceAt(1, c.from);
        Play(1, c.forwards);
        Frames(2);
        ExpectAt(1, c.after_two_frames);
    }
}

TEST_F(RecordedSpeedTest, TapeControlsMoveThePlayTimeAndStopLeavesTheAircraftWhereItStands) {
    Start(kOn);
    Load(1, 300);
    Play(1, true);
    Frames(4);
    ExpectAt(1, 4 * kRecordsAFrame);

    // Skip and go to while playing: the play time goes on from the record they chose.
    AddRecordIndex(1, 25);
    AddFramePosition(1, 25);
    RunFrame();
    ExpectAt(1, 27 + kRecordsAFrame);
    PlaceAt(1, 120);
    RunFrame();
    ExpectAt(1, 120 + kRecordsAFrame);

    playing = 0;
    const double x = Multiplayer(1, "x");
    Frames(20);
    EXPECT_EQ(Multiplayer(1, "x"), x) << "stopped between two records";
    ExpectAt(1, 120 + kRecordsAFrame);
    Play(1, true);
    RunFrame();
    ExpectAt(1, 120 + 2 * kRecordsAFrame);
}

TEST_F(RecordedSpeedTest, AllSlotsPlayEachAtItsOwnRateAndASingleSlotAlone) {
    Start(kOn);
    Load(1, 200, 0.0, "one.vld");    // 25 records a second from the header
    Load(2, 200, 10.0, "two.vld");   // 10 a second from the elapsed times
    Play(0, true);
    Frames(40);
    ExpectAt(1, 25.0);
    ExpectAt(2, 10.0);

    Play(2, true);
    Frames(20);
    ExpectAt(1, 25.0);
    ExpectAt(2, 15.0);
}

TEST_F(RecordedSpeedTest, PausesAndTimeJumpsHoldPlaybackWithoutAJump) {
    Start(kOn);
    Load(1, 300);
    Play(1, true);
    Frames(8);
    ExpectAt(1, 5.0);

    xpsim::datarefs::set("sim/time/paused", 1.0);
    Frames(40);
    ExpectAt(1, 5.0);
    xpsim::datarefs::set("sim/time/paused", 0.0);
    RunFrame();
    ExpectAt(1, 5.0 + kRecordsAFrame);

    // A frame that took five seconds (a replay of the simulator's own, a time of day put
    // forward): playback re-bases on it and goes on from where it stood.
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        EveryFrame(5.0f, 5.0f, 0, nullptr);
    }
    ExpectAt(1, 5.0 + kRecordsAFrame);
    xpsim::datarefs::set("sim/time/zulu_time_sec", 3600.0);
    RunFrame();
    ExpectAt(1, 5.0 + 2 * kRecordsAFrame);
}

TEST_F(RecordedSpeedTest, ExtrapolationIsNotAppliedOnTop) {
    Start("[CONFIG]\nReplayAtRecordedSpeed = 1\nExtrapolation = 1\n");
    Load(1, 100);
    Play(1, true);
    Frames(8);
    ExpectAt(1, 5.0);
}

TEST_F(RecordedSpeedTest, WithoutItTheClockStandsWhileTheSimulatorIsPaused) {
    Start("[CONFIG]\nFrameRate = 10\n");
    Load(1, 300);
    Play(1, true);
    Frames(kFps);  // up to the clock's first call, a second after start
    const int32_t started = slots[1].record_index;
    ASSERT_GT(started, 0);
    Frames(kFps * 2);
    const int32_t played = slots[1].record_index;
    EXPECT_EQ(played, started + 20);
    xpsim::datarefs::set("sim/time/paused", 1.0);
    Frames(kFps * 3);
    EXPECT_EQ(slots[1].record_index, played);
    xpsim::datarefs::set("sim/time/paused", 0.0);
    Frames(kFps);
    EXPECT_EQ(slots[1].record_index, played + 10);
}

}  // namespace
