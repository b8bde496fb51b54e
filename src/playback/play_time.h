// Playback by simulator time: what a frame adds to playback, the clock's ticks that are due,
// and the rate a track was recorded at.
#pragma once
#include <cstddef>
#include <cstdint>

#include "tracks/track_format.h"

// A step longer than this is no frame: the simulator's time jumped.
inline constexpr double kLongestFrame = 1.0;

// Simulator seconds one frame adds to playback: none while the simulator is paused, and none
// for a step no frame takes (negative, not a number, longer than kLongestFrame), so that
// playback re-bases on a time jump instead of jumping along with it.
double PlayableSeconds(double elapsed, bool paused);

// The delay between ticks for a frame rate (negative: flight loops); 0 and what is not a
// number count as the default 25.
float TickInterval(float frame_rate);

// Ticks owed by simulator time, for a clock whose calls come at frame boundaries only.
struct TickClock {
    bool running = false;  // false: the next call starts the clock with one tick
    double owed = 0.0;     // seconds since the last tick that was due
};

// The ticks due after `seconds` more at frame_rate ticks a second, at most 1000 a call. The
// first call after StopTickClock takes one tick, as a press of play shows the next record at
// once; a negative frame rate counts flight loops, so every call takes one tick.
int32_t TakeDueTicks(TickClock &clock, double seconds, float frame_rate);
// Seconds until the next tick is due (negative: flight loops, as the frame rate says): the
// simulator calls at the first frame after it.
float SecondsToNextTick(const TickClock &clock, float frame_rate);
void StopTickClock(TickClock &clock);

// Records a second the track was recorded at: recorded_fps of its header; where that is 0,
// negative or not finite, the span of the records' elapsed times; failing both, frame_rate
// (25 when it is not a positive number).
double RecordedRate(const FileHeader &header, const FrameRecord *records, size_t count, float frame_rate);
