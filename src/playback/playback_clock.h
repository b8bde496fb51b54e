// The flight loop that drives playback, and destroys windows that asked to be closed.
#pragma once
#include <cstdint>

// Clears playing after the next step (the positioning buttons show one frame, then stop).
extern int32_t stop_requested;

// Seconds to the next call (negative: flight loops): FrameRate ticks a second while playing,
// one a second while stopped.
float PlaybackClock(float elapsed_since_last_call, float elapsed_since_last_loop, int counter, void *reference);
// Advances one slot by one step of "Time Mult" records, wrapping at the marks when it loops.
void StepSlot(int32_t slot);
// The delay between ticks for a frame rate.
float TickInterval(float frame_rate);
