// Playback by simulator time: the clock's due ticks at any frame rate, the playable seconds of a
// frame, a track's recorded rate and the play position between the marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "playback/play_position.h"
#include "playback/play_time.h"
#include "tracks/track_format.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Calls the clock as the simulator does (positive answers): at the first frame boundary at or
// after the delay it answered, counting the ticks it takes over the given seconds.
struct ClockRun {
    int64_t ticks = 0;
    int calls = 0;
    // The first call is left out, as it takes its one starting tick whatever time has passed.
    int most_in_one_call = 0;
};

// Steps through the frames of a simulator running at frames_per_second and skips those before the
// due time. At 20 frames a second, 10 seconds make 200 frames of 0.05 s; a rate of 25 asks for a
// call within 0.04 s, so there the clock is called at every frame.
ClockRun RunClock(int frames_per_second, float frame_rate, double seconds) {
    TickClock clock;
    ClockRun run;
    const int frames = static_cast<int>(seconds * frames_per_second);
    double last_call = 0.0;
    double due = 0.0;
    for (int frame = 1; frame <= frames; ++frame) {
        const double now = static_cast<double>(frame) / frames_per_second;
        // The small allowance absorbs rounding; without it a frame falling exactly on the due time
        // could be skipped, and the tick would come a frame late.
        if (now + 1e-5 < due) continue;
        const int32_t ticks = TakeDueTicks(clock, now - last_call, frame_rate);
        run.ticks += ticks;
        ++run.calls;
        if (run.calls > 1) run.most_in_one_call = std::max(run.most_in_one_call, ticks);
        last_call = now;
        due = now + SecondsToNextTick(clock, frame_rate);
    }
    return run;
}

// One tick of tolerance covers the starting tick and the part of an interval left at the end: 60
// seconds at 25 should give 1500. At 144 frames a second a tick takes 5.76 frames, so the count
// holds only if the remainder is carried from call to call.
TEST(TickClockTest, TicksASimulatedSecondFollowTheFrameRateAtEveryFrameRateOfTheSimulator) {
    for (const int fps : {20, 30, 45, 50, 60, 144}) {
        for (const float frame_rate : {25.0f, 10.0f, 30.0f, 1.0f}) {
            const ClockRun run = RunClock(fps, frame_rate, 60.0);
            EXPECT_NEAR(static_cast<double>(run.ticks), frame_rate * 60.0, 1.0) << fps << " fps, FrameRate " << frame_rate;
        }
    }
}

TEST(TickClockTest, WholeFramesOfTheIntervalGiveOneTickACall) {
    // At 50 frames a second 1/25 s and 1/10 s are two and five frames.
    for (const float frame_rate : {25.0f, 10.0f}) {
        const ClockRun run = RunClock(50, frame_rate, 10.0);
        EXPECT_EQ(run.most_in_one_call, 1) << frame_rate;
        // Equal counts mean that no call came too early and went without a tick.
        EXPECT_EQ(run.ticks, run.calls) << frame_rate;
    }
    // At 20 frames a second a frame is longer than 1/25 s: some calls owe two ticks.
    EXPECT_EQ(RunClock(20, 25.0f, 10.0).most_in_one_call, 2);
}

TEST(TickClockTest, StartsWithOneTickAndCountsFlightLoopsForNegativeRates) {
    TickClock clock;
    EXPECT_EQ(TakeDueTicks(clock, 5.0, 25.0f), 1) << "the first call after a start takes one tick";
    EXPECT_FLOAT_EQ(SecondsToNextTick(clock, 25.0f), 0.04f);
    // 0.03 s of the 0.04 s interval yields nothing and leaves 0.01. Another 0.14 makes 0.17, which
    // is four intervals and 0.01 over, so 0.03 remains.
    EXPECT_EQ(TakeDueTicks(clock, 0.03, 25.0f), 0);
    EXPECT_FLOAT_EQ(SecondsToNextTick(clock, 25.0f), 0.01f);
    EXPECT_EQ(TakeDueTicks(clock, 0.14, 25.0f), 4) << "a late call takes every tick that is due";
    EXPECT_FLOAT_EQ(SecondsToNextTick(clock, 25.0f), 0.03f);
    // Stopping returns the clock to its starting state, so even 0 seconds yield a tick.
    StopTickClock(clock);
    EXPECT_EQ(TakeDueTicks(clock, 0.0, 25.0f), 1);
    // A rate far beyond any frame rate: no backlog of millions of ticks builds up.
    EXPECT_EQ(TakeDueTicks(clock, 1.0, 1e9f), 1000);
    // The ticks above the cap of 1000 are dropped, not owed to the next call.
    EXPECT_EQ(TakeDueTicks(clock, 0.0, 1e9f), 0);

    // With a negative rate each call is one tick whatever time has passed, and the rate itself is
    // answered: X-Plane reads a negative flight loop interval as a number of loops.
    TickClock loops;
    for (int call = 0; call < 3; ++call) EXPECT_EQ(TakeDueTicks(loops, 0.5, -2.0f), 1);
    EXPECT_EQ(SecondsToNextTick(loops, -2.0f), -2.0f);
}

TEST(PlayableSecondsTest, PausesAndTimeJumpsAddNothing) {
    const struct {
        double elapsed;
        bool paused;
        double playable;
    } cases[] = {
        {1.0 / 60, false, 1.0 / 60}, {0.25, false, 0.25}, {kLongestFrame, false, kLongestFrame},
        {1.0 / 60, true, 0.0},                        // the simulator paused
        {-3.0, false, 0.0},                           // time went back: a replay, a date change
        {kLongestFrame + 0.01, false, 0.0},           // a jump ahead
        {kNaN, false, 0.0}, {kInf, false, 0.0},
    };
    // Compared exactly: a playable time passes unchanged, up to and including kLongestFrame, while
    // a longer one gives 0 and is not cut to the limit.
    for (const auto &c : cases) EXPECT_EQ(PlayableSeconds(c.elapsed, c.paused), c.playable) << c.elapsed << c.paused;
}

// Sets nothing but the elapsed time, and works each one out from first, so that rounding does not
// build up along the list.
std::vector<FrameRecord> RecordsEvery(float seconds, int count, float first = 100.0f) {
    std::vector<FrameRecord> records(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) records[static_cast<size_t>(k)].elapsed_time = first + seconds * static_cast<float>(k);
    return records;
}

TEST(RecordedRateTest, HeaderRateElseElapsedTimesElseTheFrameRate) {
    const float nan = std::nanf("");
    // 51 records at 0.1 s span 5 seconds in 50 steps, hence the expected 10 a second.
    const std::vector<FrameRecord> tenth = RecordsEvery(0.1f, 51), same = RecordsEvery(0.0f, 20),
                                   backwards = RecordsEvery(-0.1f, 20), one = RecordsEvery(0.1f, 1);
    const struct {
        const char *what;
        float recorded_fps;
        const std::vector<FrameRecord> &records;
        float frame_rate;
        double rate;
    } cases[] = {
        {"header", 10.0f, same, 25.0f, 10.0},
        {"header 0: elapsed times", 0.0f, tenth, 25.0f, 10.0},
        {"header NaN: elapsed times", nan, tenth, 25.0f, 10.0},
        {"header negative: elapsed times", -4.0f, tenth, 25.0f, 10.0},
        {"header infinite: elapsed times", INFINITY, tenth, 25.0f, 10.0},
        {"elapsed times all equal: frame rate", 0.0f, same, 30.0f, 30.0},
        {"elapsed times backwards: frame rate", 0.0f, backwards, 30.0f, 30.0},
        {"one record: frame rate", 0.0f, one, 15.0f, 15.0},
        {"frame rate in flight loops: 25", 0.0f, one, -1.0f, 25.0},
    };
    for (const auto &c : cases) {
        FileHeader header{};
        header.recorded_fps = c.recorded_fps;
        EXPECT_NEAR(RecordedRate(header, c.records.data(), c.records.size(), c.frame_rate), c.rate, 1e-4) << c.what;
    }
}

struct MoveCase {
    const char *what;
    double from;
    double records;
    // The cases list forward play, looping, mark in, mark out and the last record, in that order.
    PlayBounds bounds;
    double to;
};

// A loop carries the overshoot over: 8.8 + 0.5 is 0.3 past mark_out 9, so play goes on at 2.3.
// With 15.5 records from 8.0 the overshoot is 14.5, two stretches of 7 and 0.5 more, which gives
// 2.5. A start already beyond the mark carries nothing over and lands on the other mark itself.
TEST(PlayPositionTest, MovesInThePlayDirectionAndWrapsAtTheMarksByPlayTime) {
    const MoveCase cases[] = {
        {"forward", 2.25, 0.5, {true, false, 1, 9, 20}, 2.75},
        {"reverse", 2.25, 0.5, {false, false, 1, 9, 20}, 1.75},
        {"forward rests on the last record", 19.8, 0.5, {true, false, 1, 9, 20}, 20.0},
        {"reverse rests on the first record", 0.2, 0.5, {false, false, 1, 9, 20}, 0.0},
        {"negative Time Mult in forward play goes back", 5.0, -2.0, {true, true, 1, 9, 20}, 3.0},
        {"forward loop goes on from mark_in by the overshoot", 8.8, 0.5, {true, true, 2, 9, 20}, 2.3},
        {"forward loop at mark_out exactly shows mark_in", 8.5, 0.5, {true, true, 2, 9, 20}, 2.0},
        {"reverse loop goes on from mark_out by the overshoot", 2.2, 0.5, {false, true, 2, 9, 20}, 8.7},
        {"reverse loop at mark_in exactly shows mark_out", 2.5, 0.5, {false, true, 2, 9, 20}, 9.0},
        {"an overshoot longer than the stretch", 8.0, 15.5, {true, true, 2, 9, 20}, 2.5},
        {"started beyond mark_out lands on mark_in", 15.0, 0.5, {true, true, 2, 9, 20}, 2.0},
        {"started before mark_in in reverse lands on mark_out", 1.0, 0.5, {false, true, 2, 9, 20}, 9.0},
        {"marks holding no stretch land on the other mark", 6.0, 0.5, {true, true, 9, 2, 20}, 9.0},
        {"marks beyond the track rest in it", 3.0, 0.5, {false, true, 5, 40, 20}, 20.0},
        {"an amount that is not a number stands", 4.5, kNaN, {true, true, 1, 9, 20}, 4.5},
    };
    for (const MoveCase &c : cases) {
        PlayPosition position;
        position.records = c.from;
        AdvancePlayPosition(position, c.records, c.bounds);
        EXPECT_NEAR(position.records, c.to, 1e-12) << c.what;
    }
}

TEST(PlayPositionTest, ShowsTheRecordAtOrBeforeThePlayTimeAndFollowsTheTapeControls) {
    PlayPosition position;
    position.records = 7.75;
    EXPECT_EQ(RecordAtOrBefore(position), 7);
    EXPECT_DOUBLE_EQ(FractionToNext(position), 0.75);
    // Notes the values playback wrote, so that FollowTapeControls can tell a change made through
    // the controls from them.
    NoteWritten(position, 7, 7);

    FollowTapeControls(position, 7, 7, 20);
    EXPECT_DOUBLE_EQ(position.records, 7.75) << "untouched: the play time stays between the records";
    const struct {
        int32_t frame_position, record_index;
        double records;
    } moves[] = {{17, 17, 17.0}, {1, 0, 0.0}, {30, 30, 20.0}, {5, -4, 0.0}};
    // The record index decides, not the frame position: position 1 with index 0 gives 0.0. An
    // index outside the track is held to its ends, 30 to 20 and -4 to 0.
    for (const auto &m : moves) {
        FollowTapeControls(position, m.frame_position, m.record_index, 20);
        EXPECT_DOUBLE_EQ(position.records, m.records) << m.record_index;
        NoteWritten(position, m.frame_position, m.record_index);
    }
}

}  // namespace
