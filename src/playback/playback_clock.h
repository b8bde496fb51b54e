// The flight loop that drives playback.
#pragma once
#include <cstdint>

// Clears playing after the next step (the positioning buttons show one frame, then stop).
extern int32_t stop_requested;
// Records advanced per tick: the integer typed into "Time Mult", taken when the text changes.
inline constexpr int32_t kInitialTimeMultiplier = 1;
extern int32_t time_multiplier;
// Called first in every tick when set: the tests force a fault inside the clock with it.
extern void (*clock_test_hook)();

// One call of the playback clock: while playing, steps the selected slot (or every covered
// loaded slot). Answers the seconds to the next call (negative: flight loops): FrameRate ticks
// a second while playing, one a second while stopped.
float PlaybackTick();
// Advances one slot by one step of time_multiplier records, wrapping at the marks when it loops.
void StepSlot(int32_t slot);
// The delay between ticks for a frame rate.
float TickInterval(float frame_rate);
