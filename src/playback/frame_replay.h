// Playback time, advanced on every simulator frame; with ReplayAtRecordedSpeed each playing
// aircraft is placed there at its exact play time, between two records of its track.
#pragma once

// Simulator seconds that counted for playback since start: pauses and time jumps add none.
extern double playback_seconds;

// "sim/time/paused"; bound at start.
void BindPausedDataref();
// One simulator frame of `elapsed` seconds.
void PlaybackFrame(double elapsed);
// Start-up: no playback time yet.
void ResetPlaybackTime();
