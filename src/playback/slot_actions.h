// The engine's verbs: the only code that changes which slot is selected or monitored, how
// playback runs and what a slot's flags and marks are. The windows, the shell and the sets
// read that state and call these; slot below 1 means every covered slot where an operation
// takes a slot.
#pragma once
#include <cstdint>

// The monitor selector's choice: 0 none, 1 to 19 that slot, kMonitorLargest the slot with the
// longest loaded track.
inline constexpr int32_t kMonitorLargest = 20;
extern int32_t monitored_track;

// The slot the monitor follows: the chosen slot, the longest loaded track for "Largest", 0 for
// none.
int32_t MonitoredTrack();

// The slot (or every covered slot) prepared and output, each with its own frame.
void PrepareAndOutput(int32_t slot);

// The tape recorder. The positioning steps leave playback stopped after one step, with the
// slot moved and its aircraft placed.
// The selected slot's loop flag logged, then playback started in the direction (1 forward).
void Play(uint8_t direction);
void StopPlayback();
void GoToBeginning(int32_t slot);
void GoToEnd(int32_t slot);
// `records` records in the direction (1 forward).
void Skip(int32_t slot, uint8_t direction, int32_t records);
// To the frame, kept inside each slot's own track (at least 1, past its last frame one short
// of it), and the aircraft placed; playback runs on as it was.
void GoTo(int32_t slot, int32_t frame);
// Back to position 0, nothing output (before a new track is chosen for the slot).
void Rewind(int32_t slot);
// The track the user chose loaded into the emptied slot 1 to slot_count - 1 and shown at
// its start (one step of reverse play from position 0); the name stays in the slot's set
// entry even when the load fails. True when loaded.
bool LoadChosenTrack(const char *name, int32_t slot);
// Every covered slot playing forward from where it stands (a set just applied).
void StartSetPlayback();
// Records each tick advances (the "Time Mult" field).
void SetTimeMultiplier(int32_t records);

// The slot the control panel works on; 0 = all slots.
void Select(int32_t slot);
// The monitor selector's choice (see kMonitorLargest).
void Monitor(int32_t choice);
// The slot's flags and marks, as a check box, a set entry or the marks buttons give them.
void SetLoaded(int32_t slot, int32_t loaded);
void SetLoop(int32_t slot, int32_t loop);
void SetMarks(int32_t slot, int32_t mark_in, int32_t mark_out);
// Every slot's marks 0, slot 0's too (windows built afresh).
void ClearAllMarks();

// Empties a slot 1 to slot_count - 1: its playback state, set entry and names. The loaded
// track itself (header, records, version), the record index and the values last output stay
// until the next load.
void ClearSlot(int32_t slot);
// Empties slots 1 to slot_count - 1, selects slot 1 and forgets the set last loaded.
void ClearAllSlots();
