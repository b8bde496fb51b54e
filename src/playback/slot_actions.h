// What the windows' controls ask of the engine: the tape-recorder steps the control panel and
// the multi-track panel share, emptying slots, and the monitored track.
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
// After a positioning button playback stays stopped, with the slot moved and its aircraft placed.
void PlaceStopped(int32_t slot);
// The selected slot's loop flag logged, then playback started in the direction (1 forward).
void Play(uint8_t direction);
// Empties a slot 1 to slot_count - 1: its playback state, set entry and names. The loaded
// track itself (header, records, version), the record index and the values last output stay
// until the next load.
void ClearSlot(int32_t slot);
// Empties slots 1 to slot_count - 1, selects slot 1 and forgets the set last loaded.
void ClearAllSlots();
