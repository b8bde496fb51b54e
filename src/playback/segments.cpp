/*
 * Moves a slot's marks to its frame position and saves the records between them. Each operation
 * makes its checks first and leaves with a message when one fails, before a mark is changed or a
 * file written.
 */
#include "playback/segments.h"

#include "config/messages.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "playback/window_changes.h"
#include "tracks/track_file.h"

namespace {

bool IsSlotIndex(int32_t slot) {
    return slot >= 0 && slot < kSlotArraySize;
}

void ReportRangeError() {
    ReportMessage(kErrorTitle, "Segment Range Error", "");
}

// Marks restored from a set file are taken unchecked, so they are checked here.
bool MarksInsideRecords(int32_t slot) {
    // Slot 0 is refused here, although IsSlotIndex accepts it.
    if (slot < 1 || !IsSlotIndex(slot)) return false;
    const TrackSlot &s = slots[slot];
    const auto records = static_cast<int64_t>(s.track_records.size());
    return records > 0 && 1 <= s.mark_in && s.mark_in <= s.mark_out && s.mark_out <= records;
}

}  // namespace

void MarkSegmentIn(int32_t slot) {
    // The index is tested before it is used on the table. A position equal to mark_out is refused
    // as well, so mark_in ends up strictly below it.
    if (!IsSlotIndex(slot) || slots[slot].frame_position >= slots[slot].mark_out) {
        ReportRangeError();
        return;
    }
    SetMarkIn(slot, slots[slot].frame_position);
    NoteSlotStates();
}

void MarkSegmentOut(int32_t slot) {
    if (!IsSlotIndex(slot) || slots[slot].mark_in >= slots[slot].frame_position) {
        ReportRangeError();
        return;
    }
    SetMarkOut(slot, slots[slot].frame_position);
    NoteSlotStates();
}

void SaveSegmentFile(const char *path, int32_t slot) {
    if (track_file_loaded == 0) {
        ReportNoData();
        return;
    }
    if (!MarksInsideRecords(slot)) {
        ReportRangeError();
        return;
    }
    // Marks count records from 1 and the array from 0: marks 3 and 7 write five records, indexes 2
    // to 6.
    const FrameRecord *first = slots[slot].track_records.data() + (slots[slot].mark_in - 1);
    const auto count = static_cast<size_t>(slots[slot].mark_out - slots[slot].mark_in + 1);
    if (!WriteTrackData(path, slots[slot].track_header, first, count))
        ReportMessage(kErrorTitle, "Unable to create Segment Data File.", "Check that Volantra directory exists");
}
