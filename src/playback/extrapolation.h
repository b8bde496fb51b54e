// Moves the current frame on between playback ticks, along the deltas to the neighbour record.
#pragma once
#include <XPLMDataAccess.h>
#include <XPLMDisplay.h>

// "sim/time/zulu_time_sec", bound only when extrapolation is on at start.
extern XPLMDataRef zulu_time;
// The zulu time of the previous pass made while playing.
extern float last_zulu_time;

void BindZuluTime();
// The playback clock has just prepared and output the next records.
void NoteClockTick();
// Drawing callback of the airplanes phase; always answers 1.
int ExtrapolationCallback(XPLMDrawingPhase phase, int is_before, void *reference);
