// One recording: the user's flight and, while asked for, every target of the traffic around
// it, each into its own track in Volantra's folder, sampled at the configured rate.
#pragma once
#include <string>

// The recorder's state that the menu and the status line show.
extern bool recording;
extern bool record_traffic;

// Opens the user's track; false (with the reason in RecorderMessage) when it cannot be made.
bool StartRecording();
// Ends the recording: closes every track and, when traffic was recorded, writes the set.
void StopRecording();
// Called every frame while recording: takes a sample when one is due.
void SampleWhenDue();
// Binds the simulator's pause, during which nothing is recorded.
void BindPaused();

// Sim seconds since the first sample.
double RecordingSeconds();
// The last problem to show the user, and the sim time it happened; empty when none.
const std::string &RecorderMessage();
double RecorderMessageTime();
