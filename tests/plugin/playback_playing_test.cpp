// The plug-in started in this process on the stand-in, playing tracks loaded from real files.
#include <gtest/gtest.h>

#include <XPLMGraphics.h>
#include <XPWidgets.h>

#include <string>
#include <vector>

#include "host/menus.h"
#include "playback/frame.h"
#include "playback/playback_clock.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "ui/control_panel.h"
#include "ui/message_box.h"

namespace {

using namespace test_support;

// Each test goes through the real clock: Start, Load, Play, then frames until the slot has
// stepped. The tests look at both the slot's numbers and the values written for the aircraft.
class PlayingTest : public ::testing::Test {
protected:
    // Start may be called several times in one test, with Stop between, to try different versions
    // or settings. The settings must be written before StartPlugin for the start to see them.
    void Start(int xplane_version, const std::string &settings_text, int frames_per_second = 60) {
        ResetSimulator(root_, xplane_version, frames_per_second);
        root_.writeSettings(settings_text);
        StartPlugin();
        started_ = true;
        ClearTrackTable();
    }
    void Stop() {
        StopPlugin();
        started_ = false;
        ClearTrackTable();
    }
    void TearDown() override {
        // A test that has called Stop itself is not stopped a second time, and one that failed
        // halfway still is.
        if (started_) Stop();
    }

    // Version 3 tracks are placed from the world position, which is why ExpectAtRecord converts
    // latitude and longitude instead of reading the local fields.
    void Load(int32_t slot, int records, const char *name = "flight.vld") {
        WriteTrackFile(root_.pluginFolder() / name, 3, NumberedRecords(records));
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot(name, slot), 1);
    }

    // Sets the globals the clock reads, so playing starts without the control panel. Slot 0 plays
    // all slots.
    void Play(int32_t slot, bool forwards) {
        selected_slot = slot;
        forward = forwards ? 1 : 0;
        playing = 1;
    }

    // Runs frames until the clock has stepped the slot once more.
    void Tick(int32_t slot) {
        // The limit of 200 frames lets a clock that stands still fail the test instead of hanging
        // it. At 60 frames a second it is over three seconds, enough for the wait of one second
        // before the first tick.
        const int32_t before = slots[slot].record_index;
        for (int frame = 0; frame < 200 && slots[slot].record_index == before; ++frame) RunFrame();
        ASSERT_NE(slots[slot].record_index, before) << "the clock did not step";
    }

    // The aircraft stands where record k of the track puts it.
    void ExpectAtRecord(int n, int k, bool extra_lights) {
        SCOPED_TRACE(::testing::Message() << "aircraft " << n << " at record " << k);
        const FrameRecord r = NumberedRecord(k);
        double x, y, z;
        // The recorded altitude is in feet, and the division by 3.28 gives the metres the
        // conversion takes.
        XPLMWorldToLocal(r.latitude, r.longitude, r.altitude / 3.28, &x, &y, &z);
        EXPECT_DOUBLE_EQ(Multiplayer(n, "x"), x);
        EXPECT_DOUBLE_EQ(Multiplayer(n, "y"), y);
        EXPECT_DOUBLE_EQ(Multiplayer(n, "z"), z);
        EXPECT_FLOAT_EQ(Multiplayer(n, "the"), r.pitch);
        EXPECT_FLOAT_EQ(Multiplayer(n, "psi"), r.heading);
        EXPECT_FLOAT_EQ(Multiplayer(n, "phi"), r.roll);
        EXPECT_FLOAT_EQ(Multiplayer(n, "yolk_pitch"), r.elevator);
        EXPECT_FLOAT_EQ(Multiplayer(n, "yolk_roll"), r.aileron);
        EXPECT_FLOAT_EQ(Multiplayer(n, "yolk_yaw"), r.rudder);
        for (int g = 0; g < 10; ++g) EXPECT_FLOAT_EQ(Multiplayer(n, "gear_deploy", g), r.landing_gear[g]) << g;
        EXPECT_FLOAT_EQ(Multiplayer(n, "flap_ratio"), r.flaps);
        EXPECT_FLOAT_EQ(Multiplayer(n, "speedbrake_ratio"), r.speedbrake);
        EXPECT_EQ(Multiplayer(n, "taxi_light_on"), r.taxi_lights);
        EXPECT_EQ(Multiplayer(n, "landing_lights_on"), r.landing_lights);
        // Without the extra lights these values stay 0, whatever the record holds.
        EXPECT_EQ(Multiplayer(n, "beacon_lights_on"), extra_lights ? r.beacon_lights : 0);
        EXPECT_EQ(Multiplayer(n, "nav_lights_on"), extra_lights ? r.nav_lights : 0);
        EXPECT_EQ(Multiplayer(n, "strobe_lights_on"), extra_lights ? r.strobe_lights : 0);
    }

    SimulatorRoot root_;
    // Tells TearDown whether a plug-in is still running.
    bool started_ = false;
};

TEST_F(PlayingTest, EachTickMovesTheAircraftToTheNextRecord) {
    struct Case {
        int version;
        bool extra_lights;
    } const cases[] = {{849, false}, {850, true}, {12100, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        Start(c.version, "[CONFIG]\nFrameRate = 25\n");
        Load(3, 60);
        Play(3, true);
        // Play starts at record 0, so the first tick already shows record 1.
        for (int k = 1; k <= 20; ++k) {
            Tick(3);
            ASSERT_EQ(slots[3].record_index, k);
            ExpectAtRecord(3, k, c.extra_lights);
        }
        Stop();
    }
}

TEST_F(PlayingTest, ReversePlayWalksBackAndRestsOnTheFirstRecord) {
    Start(1200, "");
    Load(2, 30);
    SetFramePosition(2, 6);
    SetRecordIndex(2, 6);
    Play(2, false);
    for (int k = 5; k >= 0; --k) {
        Tick(2);
        ExpectAtRecord(2, k, true);
    }
    // The clock goes on for another second at the beginning of the track. Position is held at 1,
    // which shows record 0, and playing stays on.
    RunSeconds(1.0);
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(slots[2].frame_position, 1);
    ExpectAtRecord(2, 0, true);
}

TEST_F(PlayingTest, ForwardPlayRestsOnTheLastRecordWithoutLooping) {
    Start(1200, "[CONFIG]\nFrameRate = -1\n");
    Load(4, 10);
    Play(4, true);
    // The first second passes before the clock's first call. The next one has about 60 steps, far
    // more than the 9 needed to reach the end.
    RunSeconds(2.0);
    EXPECT_EQ(slots[4].frame_position, 9);
    EXPECT_EQ(slots[4].record_index, 9);
    ExpectAtRecord(4, 9, true);
}

// The step that reaches the far mark lands on the other one instead. Forward from 5 with marks 5
// and 10, 9 is followed by 5; in reverse, 6 is followed by 10.
TEST_F(PlayingTest, LoopingWrapsAtTheMarksWithoutShowingTheFarMark) {
    struct Case {
        bool forwards;
        std::vector<int> shown;
    } const cases[] = {
        {true, {6, 7, 8, 9, 5, 6, 7, 8, 9, 5, 6}},
        {false, {9, 8, 7, 6, 10, 9, 8, 7, 6, 10}},
    };
    Start(1200, "[CONFIG]\nFrameRate = -1\n");
    Load(1, 40);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.forwards ? "forward" : "reverse");
        playing = 0;
        // The loop flag, both marks and the position are set anew for each case, because the
        // plug-in and the loaded track are kept from the case before.
        slots[1].loop = 1;
        SetMarkIn(1, 5);
        SetMarkOut(1, 10);
        SetFramePosition(1, c.forwards ? 5 : 10);
        SetRecordIndex(1, c.forwards ? 5 : 10);
        Play(1, c.forwards);
        for (int expected : c.shown) {
            Tick(1);
            EXPECT_EQ(slots[1].record_index, expected);
            EXPECT_EQ(slots[1].frame_position, expected);
            ExpectAtRecord(1, expected, true);
        }
    }
}

// A step that reaches or passes the far mark goes exactly onto the other mark, without carrying
// the rest over. With step 3 and marks 1 and 100, 99 leads to 102 and so to 1, not 3. In reverse
// with step 5, 4 leads to -1 and so to 100.
TEST_F(PlayingTest, TimeMultStepsWrapOntoTheOtherMarkAndDropTheOvershoot) {
    struct Case {
        const char *what;
        const char *time_mult;
        bool forwards, loop;
        int32_t mark_in, mark_out, start;
        std::vector<int> shown;
    } const cases[] = {
        {"forward past the mark out", "3", true, true, 1, 100, 96, {99, 1, 4}},
        {"reverse past the mark in", "5", false, true, 1, 100, 14, {9, 4, 100, 95}},
        {"a negative step in forward play", "-2", true, true, 10, 100, 14, {12, 10, 8, 6}},
        {"blanks before, text after the digits", "  7 frames", true, false, 1, 100, 10, {17, 24}},
    };
    Start(1200, "[CONFIG]\nFrameRate = -1\n");
    // The step is read from a field of the control panel, so the panel has to be open before the
    // field can be filled.
    ASSERT_TRUE(xpsim::menus::pick({"Plugins", "Volantra", "Run"}));
    Load(1, 120);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        playing = 0;
        XPSetWidgetDescriptor(control_panel[kTimeMultField], c.time_mult);
        slots[1].loop = c.loop ? 1 : 0;
        SetMarkIn(1, c.mark_in);
        SetMarkOut(1, c.mark_out);
        SetFramePosition(1, c.start);
        SetRecordIndex(1, c.start);
        Play(1, c.forwards);
        for (int expected : c.shown) {
            Tick(1);
            EXPECT_EQ(slots[1].record_index, expected);
            EXPECT_EQ(slots[1].frame_position, expected);
            ExpectAtRecord(1, expected, true);
        }
    }
}

TEST_F(PlayingTest, PositioningAndStopRequestShowOneFrameThenStop) {
    Start(1200, "");
    Load(5, 50);
    // What the skip and go-to controls do: move the slot, prepare, output.
    SetRecordIndex(5, 30);
    SetFramePosition(5, 30);
    PrepareFrames(5);
    OutputFrames(5);
    ExpectAtRecord(5, 30, true);
    // Index and position are moved by the same amount, 30 - 25 = 5, to keep them on one record.
    AddRecordIndex(5, -25);
    AddFramePosition(5, -25);
    PrepareFrames(5);
    OutputFrames(5);
    ExpectAtRecord(5, 5, true);

    // The request is set before playing starts. The first tick still steps from 5 to 6 and outputs
    // that record, and then playing ends.
    stop_requested = 1;
    Play(5, true);
    Tick(5);
    EXPECT_EQ(playing, 0);
    ExpectAtRecord(5, 6, true);
    // Two more seconds would give many ticks if the clock were still playing.
    RunSeconds(2.0);
    EXPECT_EQ(slots[5].record_index, 6);
}

TEST_F(PlayingTest, AllSlotsPlayEveryLoadedSlotOnItsOwnAircraft) {
    Start(1200, "[CONFIG]\nFrameRate = -1\n");
    Load(1, 40, "one.vld");
    Load(2, 40, "two.vld");
    Load(3, 40, "three.vld");
    // Slot 2 begins 20 records ahead, so the output for the two aircraft can be told apart.
    SetFramePosition(2, 20);
    SetRecordIndex(2, 20);
    slots[3].loaded = 0;
    const double third_x = Multiplayer(3, "x");
    Play(0, true);
    RunSeconds(1.0);  // up to the clock's first call
    // A few frames are enough, and they keep slot 2 inside its 40 records: at the end of the track
    // it would stop and the distance of 20 would shrink.
    for (int frame = 0; frame < 5; ++frame) RunFrame();
    const int32_t k = slots[1].record_index;
    EXPECT_GT(k, 1);
    EXPECT_EQ(slots[2].record_index, k + 20);
    ExpectAtRecord(1, k, true);
    ExpectAtRecord(2, k + 20, true);
    // Clearing loaded takes slot 3 out of play although its records are there: its index stays 0
    // and its aircraft is not written.
    EXPECT_EQ(slots[3].record_index, 0);
    EXPECT_EQ(Multiplayer(3, "x"), third_x);
}

// A positive FrameRate is ticks per second: at 100 frames a second, 25 gives 0.04 s or 4 frames. A
// negative one counts flight loops, so -2 ticks on every second frame.
TEST_F(PlayingTest, FrameRateGivesTheTickCadenceInSimulatorTime) {
    struct Case {
        const char *frame_rate;
        int frames_between_ticks;  // at 100 frames a second
    } const cases[] = {{"25", 4}, {"10", 10}, {"-1", 1}, {"-2", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame_rate);
        Start(1200, std::string("[CONFIG]\nFrameRate = ") + c.frame_rate + "\n", 100);
        // The track is longer than the 300 frames run, so the index changes at each tick and no
        // tick is lost at the end.
        Load(1, 2000);
        Play(1, true);
        std::vector<int> tick_frames;
        for (int frame = 1; frame <= 300; ++frame) {
            const int32_t before = slots[1].record_index;
            RunFrame();
            // A tick is recognised by the change of the index, and the simulator's frame number is
            // noted for it.
            if (slots[1].record_index != before) tick_frames.push_back(xpsim::frameNumber());
        }
        ASSERT_GE(tick_frames.size(), 10u);
        EXPECT_EQ(tick_frames.front(), 100);  // one second after start
        for (size_t i = 1; i < tick_frames.size(); ++i) {
            EXPECT_EQ(tick_frames[i] - tick_frames[i - 1], c.frames_between_ticks) << i;
        }
        Stop();
    }
}

// Nothing is playing here, yet the clock must still look at the answer, or the box would stay open
// until the next play.
TEST_F(PlayingTest, StoppedClockStillClosesAnAnsweredMessageBoxWithinASecond) {
    Start(1200, "");
    ShowMessageBox("Volantra Plugin Info", "first line", "");
    ASSERT_NE(message_box_window, nullptr);
    RunSeconds(1.5);
    EXPECT_NE(message_box_window, nullptr);  // waiting for the user
    // Stands in for the user's press of a button by writing the answer directly.
    message_box_answer = 2;
    RunSeconds(1.0);
    EXPECT_EQ(message_box_window, nullptr);
    // The answer goes back to 0, so that the next box does not open already answered.
    EXPECT_EQ(message_box_answer, 0);
}

TEST_F(PlayingTest, NothingIsSteppedForAnUnloadedSelectionOrBeforeAnyLoad) {
    Start(1200, "[CONFIG]\nFrameRate = -1\n");
    Play(0, true);  // all slots, aircraft_count 0
    RunSeconds(2.0);
    // With no aircraft counted, selection 0 covers no slot, and the positions are not even raised
    // to 1.
    for (int s = 0; s < kSlotArraySize; ++s) EXPECT_EQ(slots[s].frame_position, 0) << s;
    Load(4, 20);
    // The records are in place, so the cleared flag alone must keep the selected slot from
    // stepping.
    slots[4].loaded = 0;
    Play(4, true);
    RunSeconds(2.0);
    EXPECT_EQ(slots[4].record_index, 0);
}

TEST_F(PlayingTest, OutputNeedsALoadedTrackFileAndSkipsSlotsWithoutRecords) {
    Start(1200, "");
    // The flag is global and stays set between tests, so it is kept here to be put back at the
    // end.
    const int32_t loaded_before = track_file_loaded;
    track_file_loaded = 0;
    const double x = Multiplayer(2, "x");
    // The slot claims to be loaded, so the refusal comes from track_file_loaded: a message box
    // appears and the aircraft stays where it is.
    slots[2].loaded = 1;
    OutputFrames(2);
    EXPECT_NE(message_box_window, nullptr);
    EXPECT_EQ(Multiplayer(2, "x"), x);
    // The box has to be answered and gone before the second half, which checks that no new one
    // opens.
    message_box_answer = 2;
    RunSeconds(1.0);

    // A slot ticked as loaded without a track never receives another slot's frame.
    Load(1, 20);
    // The count is high enough to cover slot 2, so the lack of records is what makes OutputFrames
    // skip it.
    aircraft_count = 20;
    // The value 4242 would give the mistake away if slot 1's frame were written to aircraft 2.
    slots[1].current_frame.local_x = 4242.0;
    OutputFrames(2);
    EXPECT_EQ(Multiplayer(2, "x"), x);
    EXPECT_EQ(message_box_window, nullptr);
    track_file_loaded = loaded_before | 1;
}

}  // namespace
