// Moves each playing slot's frame on between playback ticks, along its deltas to the
// neighbour record.
#pragma once
#include <XPLMDataAccess.h>

#include <cstdint>

// "sim/time/zulu_time_sec", bound only when extrapolation is on at start.
extern XPLMDataRef zulu_time;
// The zulu time of the previous pass made while playing.
extern float last_zulu_time;

void BindZuluTime();
// Moves the selected slot (all slots: every covered loaded slot) by dt seconds along its own
// deltas and outputs it; answers the slot moved last, 0 for none.
int32_t ExtrapolateFrames(float dt);
// One pass a frame while playing, from the airplanes phase or, where the simulator does not
// call it, the per-frame hook: the frames move by the zulu time since the previous pass (a
// first pass, a jump or a pause only takes the time) and the position is logged at level 3.
// Without the zulu time there is nothing to measure by: nothing moves.
void ExtrapolationPass();
