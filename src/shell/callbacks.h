// The callbacks the simulator calls for playback: each runs its engine pass, then brings the
// windows up to date.
#pragma once
#include <XPLMDisplay.h>

// A flight loop's answer for "again next frame".
inline constexpr float kEveryFrame = -1.0f;

// Flight loop: destroys the message box and file dialog that asked to be closed (they cannot
// be destroyed inside their own callbacks), then one tick of the playback clock.
float PlaybackClock(float elapsed_since_last_call, float elapsed_since_last_loop, int counter, void *reference);
// Drawing callback of the airplanes phase, registered only when Extrapolation is on at start
// and the simulator calls that phase; always answers 1.
int ExtrapolationCallback(XPLMDrawingPhase phase, int is_before, void *reference);
// The per-frame hook: a flight loop called every simulator frame, after the playback clock.
// Work due once a frame goes here: playback time moves on, with ReplayAtRecordedSpeed each
// playing aircraft is placed at its play time, and under the modern renderer, which never
// calls the airplanes phase, the extrapolation pass runs.
float EveryFrame(float elapsed_since_last_call, float elapsed_since_last_loop, int counter, void *reference);
