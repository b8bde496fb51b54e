// Steps the control panel's tape-recorder buttons share with the multi-track panel's rows.
#pragma once
#include <cstdint>

// The slot (or every covered slot) prepared and output, each with its own frame.
void PrepareAndOutput(int32_t slot);
// After a positioning button playback stays stopped, with the slot moved and its aircraft placed.
void PlaceStopped(int32_t slot);
// The loop check box's state logged, then playback started in the direction (1 forward).
void Play(uint8_t direction);
