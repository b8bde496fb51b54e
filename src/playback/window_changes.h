// What the engine changed since the windows were last brought up to date. The engine only
// takes note; RefreshWindows reads the notes and clears them.
#pragma once
#include <cstdint>

struct WindowChanges {
    // Bit s: slot s was prepared, its position and frame changed.
    uint32_t prepared_slots;
    // The slot last prepared or output, -1 for none; frame_output when its frame was output
    // (or the slot emptied) after it was last prepared.
    int32_t frame_slot;
    bool frame_output;
    // A slot was loaded, cleared, flagged or marked.
    bool slot_states;
};

void NotePrepared(int32_t slot);
void NoteOutput(int32_t slot);
void NoteSlotStates();
// The notes since the last call; they start afresh.
WindowChanges TakeWindowChanges();
