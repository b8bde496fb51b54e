// Between ticks the aircraft move on along the deltas, by the simulator time that passed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/datarefs.h"
#include "playback/extrapolation.h"
#include "playback/frame.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"

namespace {

using namespace test_support;

constexpr const char *kZulu = "sim/time/zulu_time_sec";

// Each test starts the plug-in with its own settings and then calls the drawing callback by hand.
// No flight loop runs in between, so whatever an aircraft moves comes from extrapolation and not
// from a tick.
class ExtrapolationTest : public ::testing::Test {
protected:
    // The settings file has to be written before StartPlugin, since the switch for extrapolation
    // takes effect at the start. The track table is global and outlives a test, so it is emptied
    // here as well as in TearDown.
    void Start(const std::string &settings_text) {
        ResetSimulator(root_, 1200);
        root_.writeSettings(settings_text);
        StartPlugin();
        ClearTrackTable();
    }
    void TearDown() override {
        StopPlugin();
        ClearTrackTable();
    }

    // Positions and neighbours come back from the world positions the load's conversion
    // computed.
    void Load(int32_t slot, const std::vector<FrameRecord> &records, const char *name) {
        // Version 2 is written on purpose: see above for which fields such a track is placed from.
        WriteTrackFile(root_.pluginFolder() / name, 2, records);
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot(name, slot), 1);
    }

    // A frame of drawing without a flight loop: the time moves, only the drawing callback runs.
    void DrawPass() {
        // The clock has to advance before the callback, or the pass would see no elapsed time. At
        // the default rate one pass is worth 1/60 s.
        xpsim::advanceClock();
        xpsim::plugins::CallingPlugin calling(kPluginId);
        xpsim::display::callDrawCallbacks(25, 0);
    }

    // Builds a track with a constant step in x and heading, so the delta between neighbours is
    // known beforehand. With heading0 350 and a step of 20 the first records read 350, 10 and 30.
    static std::vector<FrameRecord> Straight(double x0, double step, float heading0, float heading_step, int count) {
        std::vector<FrameRecord> records;
        for (int k = 0; k < count; ++k) {
            FrameRecord r = NumberedRecord(k);
            r.local_x = x0 + step * k;
            r.heading = heading0 + heading_step * k;
            if (r.heading >= 360.0f) r.heading -= 360.0f;
            // Roll repeats the heading, so one track exercises both angles that wrap.
            r.roll = r.heading;
            records.push_back(r);
        }
        return records;
    }

    SimulatorRoot root_;
};

// The expected values are summed up pass by pass next to the plug-in's own, so an error in a
// single pass shows at that pass.
TEST_F(ExtrapolationTest, AircraftMoveByTheElapsedTimeTimesTheDeltas) {
    Start("[CONFIG]\nExtrapolation = 1\nFrameRate = 1\n");
    // 50 metres and 20 degrees a record, the heading passing north.
    Load(2, Straight(100.0, 50.0, 350.0f, 20.0f, 20), "straight.vld");
    selected_slot = 2;
    playing = 1;
    // No movement is due yet: without an earlier time there is nothing to subtract from, and the
    // aircraft has not been written at all, hence x is still 0.
    DrawPass();  // the first pass after the start only takes the time
    EXPECT_DOUBLE_EQ(Multiplayer(2, "x"), 0.0);

    const TrackSlot &slot = slots[2];
    double x = slot.current_frame.local_x;
    float heading = slot.current_frame.heading;
    EXPECT_NEAR(x, 100.0, 1e-6);
    EXPECT_NEAR(slot.frame_delta.delta_x, 50.0, 1e-6);
    EXPECT_FLOAT_EQ(slot.frame_delta.delta_heading, 20.0f);
    for (int pass = 0; pass < 10; ++pass) {
        // Both readings are narrowed to float before the subtraction, as last_zulu_time is a float
        // too. Subtracting doubles would round differently and could break the near-exact
        // comparison of x.
        const float before = static_cast<float>(xpsim::datarefs::get(kZulu));
        DrawPass();
        const float dt = static_cast<float>(xpsim::datarefs::get(kZulu)) - before;
        ASSERT_GT(dt, 0.0f);
        // A delta counts as the movement for one second: 50 metres times 1/60 s gives about 0.83
        // metres a pass.
        x += dt * slot.frame_delta.delta_x;
        heading += 20.0f * dt;
        EXPECT_DOUBLE_EQ(Multiplayer(2, "x"), x) << pass;
        EXPECT_FLOAT_EQ(Multiplayer(2, "psi"), heading) << pass;
        EXPECT_FLOAT_EQ(Multiplayer(2, "phi"), heading) << pass;
    }
    // Ten passes turn the aircraft by about 3.3 degrees, to 353.3. A delta taken the long way
    // round, -340, would have turned it down to about 293.
    EXPECT_GT(Multiplayer(2, "psi"), 352.0);  // on towards 10 degrees, not back through 180
}

TEST_F(ExtrapolationTest, ReversePlayMovesBackAlongTheTrack) {
    Start("[CONFIG]\nExtrapolation = 1\nFrameRate = 1\n");
    Load(1, Straight(0.0, 30.0, 90.0f, 0.0f, 20), "straight.vld");
    SetFramePosition(1, 10);
    SetRecordIndex(1, 10);
    // The direction must be set before PrepareFrames, which chooses the neighbour by it. From
    // record 10 at x = 300 the neighbour is record 9 at 270, so delta_x becomes -30.
    forward = 0;
    PrepareFrames(1);
    selected_slot = 1;
    playing = 1;
    // The first pass takes the time and the other two move by about half a metre each, to roughly
    // 299, well inside the bounds.
    for (int pass = 0; pass < 3; ++pass) DrawPass();
    EXPECT_LT(Multiplayer(1, "x"), 300.0);
    EXPECT_GT(Multiplayer(1, "x"), 297.0);
}

// A step in the simulator's time that is no ordinary frame must not be turned into distance. The
// pass that meets it leaves the position alone and takes the new time as the base for the next
// one.
TEST_F(ExtrapolationTest, TimeJumpsAndPausesMoveNothingAndRebase) {
    Start("[CONFIG]\nExtrapolation = 1\nFrameRate = 1\n");
    Load(1, Straight(0.0, 60.0, 0.0f, 0.0f, 10), "straight.vld");
    selected_slot = 1;
    playing = 1;
    DrawPass();
    DrawPass();
    const double moved = Multiplayer(1, "x");
    ASSERT_GT(moved, 0.0);

    struct Case {
        const char *what;
        double zulu;
    } const cases[] = {{"a jump ahead", 72000.0}, {"past midnight", 5.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const double before = Multiplayer(1, "x");
        // The time is set directly and the callback called without advanceClock, so the jump is
        // the whole difference the pass sees. The second case runs backwards, from 72000 to 5.
        xpsim::datarefs::set(kZulu, c.zulu);
        xpsim::plugins::CallingPlugin calling(kPluginId);
        xpsim::display::callDrawCallbacks(25, 0);
        EXPECT_EQ(Multiplayer(1, "x"), before);
        EXPECT_FLOAT_EQ(last_zulu_time, static_cast<float>(xpsim::datarefs::get(kZulu)));
    }
    // The base is now the time after the jump, so an ordinary pass moves the aircraft again.
    DrawPass();
    EXPECT_GT(Multiplayer(1, "x"), moved);

    // Paused playback: nothing written, the time not taken; the resume starts afresh.
    playing = 0;
    const float paused_at = last_zulu_time;
    const double rest = Multiplayer(1, "x");
    // Thirty passes are half a second, worth 30 metres at this track's 60 metres a second.
    // Counting them on resume would show as a leap in the last check.
    for (int pass = 0; pass < 30; ++pass) DrawPass();
    EXPECT_EQ(Multiplayer(1, "x"), rest);
    EXPECT_EQ(last_zulu_time, paused_at);
    playing = 1;
    DrawPass();
    EXPECT_EQ(Multiplayer(1, "x"), rest);
}

// Selection 0 stands for all slots. The tracks run in opposite directions, so a slot that used the
// other's delta or position would leave its range.
TEST_F(ExtrapolationTest, AllSlotsWithoutMonitoredTrackEachMoveFromTheirOwnRecord) {
    Start("[CONFIG]\nExtrapolation = 1\nFrameRate = 1\n");
    Load(1, Straight(0.0, 10.0, 0.0f, 0.0f, 20), "one.vld");
    Load(2, Straight(5000.0, -10.0, 0.0f, 0.0f, 20), "two.vld");
    selected_slot = 0;
    playing = 1;
    DrawPass();
    for (int pass = 0; pass < 5; ++pass) DrawPass();
    const double first = Multiplayer(1, "x");
    const double second = Multiplayer(2, "x");
    EXPECT_GT(first, 0.0);
    EXPECT_LT(first, 10.0);
    EXPECT_LT(second, 5000.0);
    // After 5/60 s each aircraft has gone about 0.83 metres: the first to 0.83, the second to
    // 4999.17.
    EXPECT_GT(second, 4990.0);
    // Five passes of 1/60 s on each: the same time since the tick for both.
    EXPECT_NEAR(first, 5000.0 - second, 1e-3);
}

// The log is compared as a whole, so a missing line, an extra line and a wrong position all fail.
TEST_F(ExtrapolationTest, EachMovingPassLogsThePositionAtLevelThree) {
    Start("[CONFIG]\nExtrapolation = 1\nFrameRate = 1\n[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 3\n");
    Load(1, Straight(0.0, 60.0, 0.0f, 0.0f, 10), "straight.vld");
    selected_slot = 1;
    playing = 1;
    DrawPass();  // only takes the time
    // Taken after the first pass, so that the lines from the start and the load are part of the
    // expectation and that pass itself adds none of the position lines counted below.
    std::string expected = root_.log();
    for (int pass = 0; pass < 3; ++pass) {
        DrawPass();
        char line[256];
        const CurrentFrame &frame = slots[1].current_frame;
        // Formatted after the pass, because the logged position is the one already moved.
        std::snprintf(line, sizeof line, "%f, %f, %f\n", frame.local_x, frame.local_y, frame.local_z);
        expected += line;
    }
    // A pass while paused moves nothing and must therefore log nothing.
    playing = 0;
    DrawPass();
    EXPECT_EQ(root_.log(), expected);
}

TEST_F(ExtrapolationTest, SwitchedOffAtStartNothingMovesBetweenTicks) {
    // Cleared by hand so that a handle left by an earlier test cannot be mistaken for one looked
    // up by this start.
    zulu_time = nullptr;  // the module is loaded once for every test here
    Start("[CONFIG]\nExtrapolation = 0\nFrameRate = 1\n");
    EXPECT_EQ(zulu_time, nullptr);
    Load(1, Straight(0.0, 60.0, 0.0f, 0.0f, 10), "straight.vld");
    selected_slot = 1;
    playing = 1;
    // Half a second of passes would carry the aircraft 30 metres if extrapolation were on.
    for (int pass = 0; pass < 30; ++pass) DrawPass();
    EXPECT_EQ(Multiplayer(1, "x"), 0.0);
}

}  // namespace
