#include "playback/track_table.h"

#include <algorithm>
#include <limits>

#include "sets/set_file.h"
#include "shell/datarefs.h"
#include "shell/plugin_state.h"

int32_t frame_position[kSlotArraySize];
int32_t record_index[kSlotArraySize];
int32_t mark_in[kSlotArraySize];
int32_t mark_out[kSlotArraySize];
int32_t last_frame[kSlotArraySize];
int32_t loaded[kSlotArraySize];
int32_t loop[kSlotArraySize];
FileHeader track_header[kSlotArraySize];
std::vector<FrameRecord> track_records[kSlotArraySize];
int32_t track_version[kSlotArraySize];

int32_t selected_slot = 1;
int32_t playing = 0;
uint8_t forward = 1;
int32_t aircraft_count = 0;

namespace {

// A position far past either end of a track stays there instead of wrapping round.
int32_t SaturatingAdd(int32_t value, int32_t amount) {
    const int64_t sum = int64_t{value} + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Applies the change to the slot, or to every covered slot when slot is below 1.
template <typename Change>
void ForSlots(int32_t slot, Change change) {
    if (slot >= 1) {
        change(slot);
        return;
    }
    for (int32_t s = 1; s < CoveredSlotsEnd(); ++s) change(s);
}

}  // namespace

int32_t CoveredSlotsEnd() {
    return std::clamp(aircraft_count, 1, std::min(slot_count, kSlotArraySize));
}

void SetFramePosition(int32_t slot, int32_t value) {
    ForSlots(slot, [value](int32_t s) { frame_position[s] = value; });
}

void AddFramePosition(int32_t slot, int32_t amount) {
    ForSlots(slot, [amount](int32_t s) { frame_position[s] = SaturatingAdd(frame_position[s], amount); });
}

void SetRecordIndex(int32_t slot, int32_t value) {
    ForSlots(slot, [value](int32_t s) { record_index[s] = value; });
}

void AddRecordIndex(int32_t slot, int32_t amount) {
    ForSlots(slot, [amount](int32_t s) { record_index[s] = SaturatingAdd(record_index[s], amount); });
}

void SetMarkIn(int32_t slot, int32_t value) {
    ForSlots(slot, [value](int32_t s) { mark_in[s] = value; });
}

void SetMarkOut(int32_t slot, int32_t value) {
    ForSlots(slot, [value](int32_t s) { mark_out[s] = value; });
}

int32_t GetLastFrame(int32_t slot) {
    if (slot >= 1) return last_frame[slot];
    int32_t longest = 0;
    ForSlots(slot, [&longest](int32_t s) { longest = std::max(longest, last_frame[s]); });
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
        if (SetEntryInUse(s) && last_frame[s] > best_length) {
            best_slot = s;
            best_length = last_frame[s];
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

int32_t ProgressPercentage(int32_t slot) { return Percentage(frame_position[slot], last_frame[slot]); }

void ResetPlaybackState() {
    playing = 0;
    forward = 1;
    loaded[0] = 1;
}

void ReleaseAllTrackRecords() {
    for (auto &records : track_records) records = {};
}
