#include "playback/slot_actions.h"

#include <utility>

#include "config/log.h"
#include "config/plugin_state.h"
#include "playback/frame.h"
#include "playback/playback_clock.h"
#include "playback/track_table.h"
#include "playback/window_changes.h"
#include "sets/set_file.h"

int32_t monitored_track = 0;

int32_t MonitoredTrack() { return monitored_track == kMonitorLargest ? LongestLoadedSlot() : monitored_track; }

// Preparing every slot before the outputs would be just as right now that each slot keeps its
// own frame; in turn keeps the order of the writes the simulator sees.
void PrepareAndOutput(int32_t slot) {
    if (slot >= 1) {
        PrepareFrames(slot);
        OutputFrames(slot);
        return;
    }
    for (int32_t s = 1; s < CoveredSlotsEnd(); ++s) {
        PrepareFrames(s);
        OutputFrames(s);
    }
}

void PlaceStopped(int32_t slot) {
    stop_requested = 1;
    playing = 0;
    PrepareAndOutput(slot);
}

void Play(uint8_t direction) {
    forward = direction;
    LogAtLevel(slots[selected_slot].loop == 1 ? "Loop Playback is Enabled" : "Loop Playback is Disabled", 2);
    playing = 1;
    stop_requested = 0;
}

void ClearSlot(int32_t slot) {
    TrackSlot &s = slots[slot];
    TrackSlot cleared{};
    cleared.record_index = s.record_index;
    cleared.track_header = s.track_header;
    cleared.track_records = std::move(s.track_records);
    cleared.track_version = s.track_version;
    // Its aircraft still shows them.
    cleared.last_output = s.last_output;
    s = std::move(cleared);
    ClearSetEntry(slot);
    NoteSlotStates();
    NoteOutput(slot);
}

void ClearAllSlots() {
    for (int32_t slot = 1; slot < slot_count; ++slot) ClearSlot(slot);
    selected_slot = 1;
    last_loaded_set[0] = '\0';
}
