/*
 * Keeps the playback state of the slots and changes it on request. The setters and adders pass a
 * small function to ForEachCoveredSlot, so one call changes a single slot or, for a number below
 * 1, the slots from 1 to CoveredSlotsEnd() - 1. That end follows aircraft_count, which
 * RefreshAircraftCount updates; while the count is still 0, an all-slots call reaches no slot.
 * Positions and marks are stored without a check against the track's length.
 */
#include "playback/track_table.h"

#include <algorithm>
#include <limits>

#include "config/plugin_state.h"
#include "playback/datarefs.h"
#include "playback/frame.h"
#include "playback/set_table.h"

TrackSlot slots[kSlotArraySize];

int32_t selected_slot = 1;
int32_t playing = 0;
uint8_t forward = 1;
int32_t aircraft_count = 0;

namespace {

// A position far past either end of a track stays there instead of wrapping round.
int32_t SaturatingAdd(int32_t value, int32_t amount) {
    // The sum needs 64 bits, as signed 32-bit overflow is undefined: 2147483600 + 100 is held
    // exactly here and then cut to 2147483647.
    const int64_t sum = int64_t{value} + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t CoveredSlotsEnd() {
    // With no aircraft the result is 1, so loops that start at 1 do nothing; 25 aircraft and a
    // slot_count of 20 give 20. slot_count must be at least 1, because std::clamp needs its lower
    // bound not above its upper one.
    return std::clamp(aircraft_count, 1, std::min(slot_count, kSlotArraySize));
}

void SetFramePosition(int32_t slot, int32_t value) {
    ForEachCoveredSlot(slot, [value](int32_t s) { slots[s].frame_position = value; });
}

void AddFramePosition(int32_t slot, int32_t amount) {
    ForEachCoveredSlot(slot, [amount](int32_t s) { slots[s].frame_position = SaturatingAdd(slots[s].frame_position, amount); });
}

void SetRecordIndex(int32_t slot, int32_t value) {
    ForEachCoveredSlot(slot, [value](int32_t s) { slots[s].record_index = value; });
}

void AddRecordIndex(int32_t slot, int32_t amount) {
    ForEachCoveredSlot(slot, [amount](int32_t s) { slots[s].record_index = SaturatingAdd(slots[s].record_index, amount); });
}

void SetMarkIn(int32_t slot, int32_t value) {
    ForEachCoveredSlot(slot, [value](int32_t s) { slots[s].mark_in = value; });
}

void SetMarkOut(int32_t slot, int32_t value) {
    ForEachCoveredSlot(slot, [value](int32_t s) { slots[s].mark_out = value; });
}

int32_t GetLastFrame(int32_t slot) {
    if (slot >= 1) return slots[slot].last_frame;
    int32_t longest = 0;
    ForEachCoveredSlot(slot, [&longest](int32_t s) { longest = std::max(longest, slots[s].last_frame); });
    return longest;
}

int32_t CountUsedSlots() {
    int32_t used = 0;
    for (int32_t s = 1; s < slot_count; ++s) {
        if (SetEntryInUse(s)) ++used;
    }
    return used;
}

int32_t LongestLoadedSlot() {
    int32_t best_slot = 0;
    int32_t best_length = 0;
    for (int32_t s = 1; s < slot_count; ++s) {
        // The strict comparison keeps the lower slot when two tracks are equally long. As
        // best_length starts at 0, a track of a single record (last_frame 0) is not chosen.
        if (slots[s].last_frame > best_length && SetEntryInUse(s)) {
            best_slot = s;
            best_length = slots[s].last_frame;
        }
    }
    return best_slot;
}

void RefreshAircraftCount() {
    aircraft_count = std::min(CountAircraftBounded(), slot_count);
}

int32_t Percentage(int32_t position, int32_t last) {
    if (last == 0) return 0;
    // Ratio in single precision, scaled in double: the truncation depends on both (29 of 100 is 28).
    const float ratio = static_cast<float>(position) / static_cast<float>(last);
    return static_cast<int32_t>(ratio * 100.0);
}

int32_t ProgressPercentage(int32_t slot) { return Percentage(slots[slot].frame_position, slots[slot].last_frame); }

void ResetPlaybackState() {
    playing = 0;
    forward = 1;
    slots[0].loaded = 1;
    ForgetOutputValues();
}

void ReleaseAllTrackRecords() {
    // Just the records go: last_frame and loaded keep their values, so they say nothing about the
    // records after this.
    for (TrackSlot &slot : slots) slot.track_records = {};
}
