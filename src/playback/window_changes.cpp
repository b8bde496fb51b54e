/*
 * Keeps one record shared by the note functions: notes are merged into it until they are taken,
 * which hands out a copy and starts it afresh.
 */
#include "playback/window_changes.h"

namespace {

constexpr WindowChanges kNoChanges = {0, -1, false, false};
WindowChanges changes = kNoChanges;

}  // namespace

void NotePrepared(int32_t slot) {
    changes.prepared_slots |= uint32_t{1} << slot;
    changes.frame_slot = slot;
    changes.frame_output = false;
}

void NoteOutput(int32_t slot) {
    changes.frame_slot = slot;
    changes.frame_output = true;
}

void NoteSlotStates() { changes.slot_states = true; }

WindowChanges TakeWindowChanges() {
    const WindowChanges taken = changes;
    changes = kNoChanges;
    return taken;
}
