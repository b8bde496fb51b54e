// Per-slot playback state and the loaded tracks, with the operations that change them.
// Slot 0 (or any number below 1) means all slots: the operation covers slots 1 to
// aircraft_count - 1, or for CountUsedSlots and LongestLoadedSlot slots 1 to slot_count - 1.
#pragma once
#include <cstdint>
#include <vector>

#include "playback/frame.h"
#include "playback/play_position.h"
#include "playback/local_position_cache.h"
#include "tracks/frame_records.h"

inline constexpr int kSlotArraySize = 20;
inline constexpr int kSlotNameSize = 255;
inline constexpr int kSlotPathSize = 256;

// Everything one slot holds. A new field is cleared by ClearSlot's assignment and by the
// fixtures' reset without being named there.
struct TrackSlot {
    // frame_position and record_index move together; they are one apart after the lower clamp
    // of frame preparation (position 1, index 0).
    int32_t frame_position;
    int32_t record_index;
    int32_t mark_in;
    int32_t mark_out;
    // Index of the last record of the loaded track (records - 1).
    int32_t last_frame;
    // The slot takes part in playback and output.
    int32_t loaded;
    int32_t loop;
    FileHeader track_header;
    // The loaded track's records. A load builds the new vector completely and then move-assigns
    // it, which releases the previous track's records; "Quit" empties every slot.
    FrameRecords track_records;
    // The header's file_version (1, 2 or 3).
    int32_t track_version;
    // The track file name as passed to the loader, relative to the plug-in folder.
    char slot_track_name[kSlotNameSize];
    // Full path of the aircraft model file.
    char slot_aircraft_path[kSlotPathSize];
    // The file name part of the model path.
    char slot_aircraft_name[kSlotNameSize];
    // The values prepared from the slot's record and written to its aircraft (moved on by
    // extrapolation between ticks), the neighbouring record and the differences to it.
    CurrentFrame current_frame;
    NeighbourFrame neighbour_frame;
    FrameDelta frame_delta;
    // Seconds the current frame was moved along its deltas since it was prepared.
    double extrapolated_seconds;
    // The local positions of the records last used, while the origin stays.
    LocalPositionCache local_positions;
    // Where the slot's play time stands at the recorded speed; a load starts it afresh.
    PlayPosition play_position;
    // What its aircraft was last given.
    OutputValues last_output;
};

// Indexed by slot number; slot 0's entry exists but the all-slots operations never touch it.
extern TrackSlot slots[kSlotArraySize];

// The slot chosen in the control panel; 0 = all slots.
extern int32_t selected_slot;
extern int32_t playing;
// 1 forward, 0 reverse.
extern uint8_t forward;
// The aircraft total reported when the last track was loaded, never above slot_count:
// it bounds the all-slots operations.
extern int32_t aircraft_count;

void SetFramePosition(int32_t slot, int32_t value);
void AddFramePosition(int32_t slot, int32_t amount);
void SetRecordIndex(int32_t slot, int32_t value);
void AddRecordIndex(int32_t slot, int32_t amount);
void SetMarkIn(int32_t slot, int32_t value);
void SetMarkOut(int32_t slot, int32_t value);
// For all slots: the largest last_frame of the covered slots, 0 when none is covered.
int32_t GetLastFrame(int32_t slot);
// Slots 1 to slot_count - 1 whose set entry is in use.
int32_t CountUsedSlots();
// The in-use slot with the longest track (lowest on ties); 0 when none has last_frame above 0.
int32_t LongestLoadedSlot();

// The last slot the all-slots operations cover, plus one (1 when they cover none).
int32_t CoveredSlotsEnd();

// Calls visit(s) for the slot itself, or, when slot is below 1 ("all slots"), for every slot
// 1 to CoveredSlotsEnd() - 1 in turn.
template <typename Visit>
void ForEachCoveredSlot(int32_t slot, Visit visit) {
    if (slot >= 1) {
        visit(slot);
        return;
    }
    for (int32_t s = 1; s < CoveredSlotsEnd(); ++s) visit(s);
}
// Refreshes aircraft_count from the simulator (the loader calls it).
void RefreshAircraftCount();
// position / last as a truncated percentage; 0 when last is 0.
int32_t Percentage(int32_t position, int32_t last);
// The slot's frame_position against its last_frame.
int32_t ProgressPercentage(int32_t slot);
// Start-up values: playing 0, forward 1, loaded of slot 0 set.
void ResetPlaybackState();
// Drops the records of every slot ("Quit").
void ReleaseAllTrackRecords();
