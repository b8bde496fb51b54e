// The flight loop that drives playback.
#pragma once
#include <cstdint>

#include "playback/play_time.h"

// Clears playing after the next step (the positioning buttons show one frame, then stop).
extern int32_t stop_requested;
// Records advanced per tick: the integer typed into "Time Mult", taken when the text changes.
inline constexpr int32_t kInitialTimeMultiplier = 1;
extern int32_t time_multiplier;
// Called first in every tick when set: the tests force a fault inside the clock with it.
extern void (*clock_test_hook)();

// One call of the playback clock: while playing, steps the selected slot (or every covered
// loaded slot) by the ticks due by playback time since the last call, FrameRate a simulated
// second. Answers the seconds to the next tick (negative: flight loops); one second while
// stopped or while every frame places the aircraft at the recorded speed.
float PlaybackTick();
// Start-up: the clock stopped, no playback time seen.
void ResetPlaybackClock();
// Advances one slot by `ticks` steps of time_multiplier records, wrapping at the marks when it
// loops.
void StepSlot(int32_t slot, int32_t ticks);
