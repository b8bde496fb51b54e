/*
 * Sets a slot's in and out marks from its current frame position and writes the records between
 * them as a track file of their own. Marks count from 1 and both ends belong to the segment. A
 * range that does not hold brings up a message box and changes nothing.
 */
#include "tracks/segments.h"

#include "playback/track_table.h"
#include "tracks/track_file.h"
#include "tracks/track_loader.h"
#include "ui/control_panel_displays.h"
#include "ui/message_box.h"

namespace {

constexpr const char *kErrorTitle = "Volantra Plugin Error";

bool IsSlotIndex(int32_t slot) {
    return slot >= 0 && slot < kSlotArraySize;
}

void ReportRangeError() {
    ShowMessageBox(kErrorTitle, "Segment Range Error", "");
}

// Marks restored from a set file are taken unchecked, so they are checked here.
bool MarksInsideRecords(int32_t slot) {
    // Slot 0 is a valid array index but is refused for saving.
    if (slot < 1 || !IsSlotIndex(slot)) return false;
    const auto records = static_cast<int64_t>(track_records[slot].size());
    return records > 0 && 1 <= mark_in[slot] && mark_in[slot] <= mark_out[slot] && mark_out[slot] <= records;
}

}  // namespace

void MarkSegmentIn(int32_t slot) {
    // The index is checked before it is used on the arrays. The in mark must lie strictly before
    // the out mark, as in MarkSegmentOut.
    if (!IsSlotIndex(slot) || frame_position[slot] >= mark_out[slot]) {
        ReportRangeError();
        return;
    }
    SetMarkIn(slot, frame_position[slot]);
    ShowSlotMarks(slot);
}

void MarkSegmentOut(int32_t slot) {
    if (!IsSlotIndex(slot) || mark_in[slot] >= frame_position[slot]) {
        ReportRangeError();
        return;
    }
    SetMarkOut(slot, frame_position[slot]);
    ShowSlotMarks(slot);
}

void SaveSegmentFile(const char *path, int32_t slot) {
    if (track_file_loaded == 0) {
        ShowNoDataMessage();
        return;
    }
    if (!MarksInsideRecords(slot)) {
        ReportRangeError();
        return;
    }
    // Marks 3 and 5 start at data() + 2 and give 3 records.
    const FrameRecord *first = track_records[slot].data() + (mark_in[slot] - 1);
    const auto count = static_cast<size_t>(mark_out[slot] - mark_in[slot] + 1);
    if (!WriteTrackData(path, track_header[slot], first, count))
        ShowMessageBox(kErrorTitle, "Unable to create Segment Data File.", "Check that Volantra directory exists");
}
