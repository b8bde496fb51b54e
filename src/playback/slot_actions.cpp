/*
 * Carries out the user's commands by changing the shared playback state and the slots' fields. The
 * positioning commands set the direction, move record index and frame position together, then
 * prepare and output the slot with playback stopped. Play and StartSetPlayback only set the state,
 * and the playback clock does the stepping. Loading empties the slot first, then fills it and
 * shows its start.
 */
#include "playback/slot_actions.h"

#include <utility>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/number_text.h"
#include "config/plugin_state.h"
#include "playback/frame.h"
#include "playback/playback_clock.h"
#include "playback/set_table.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "playback/window_changes.h"

int32_t monitored_track = 0;

namespace {

// A typed frame is kept inside the slot's own track: at least 1, and beyond its last frame
// one short of it.
int32_t BoundedFrame(int32_t frame, int32_t slot) {
    if (frame < 1) frame = 1;
    // With last_frame 100, a typed 500 becomes 99, while 100 itself is kept.
    if (frame > slots[slot].last_frame) frame = slots[slot].last_frame - 1;
    return frame;
}

void MoveTo(int32_t slot, int32_t frame) {
    SetRecordIndex(slot, frame);
    SetFramePosition(slot, frame);
}

void PlaceStopped(int32_t slot) {
    // This stays set until Play or StartSetPlayback clears it; while it is set, StepSlot ends
    // playback after one step.
    stop_requested = 1;
    playing = 0;
    PrepareAndOutput(slot);
}

}  // namespace

// The largest choice is looked up on each call, so the answer follows later loads and clears.
int32_t MonitoredTrack() { return monitored_track == kMonitorLargest ? LongestLoadedSlot() : monitored_track; }

// Preparing every slot before the outputs would be just as right now that each slot keeps its
// own frame; in turn keeps the order of the writes the simulator sees.
void PrepareAndOutput(int32_t slot) {
    ForEachCoveredSlot(slot, [](int32_t s) {
        PrepareFrames(s);
        OutputFrames(s);
    });
}

void Play(uint8_t direction) {
    forward = direction;
    LogAtLevel(slots[selected_slot].loop == 1 ? "Loop Playback is Enabled" : "Loop Playback is Disabled", 2);
    playing = 1;
    stop_requested = 0;
}

void StopPlayback() { playing = 0; }

void GoToBeginning(int32_t slot) {
    forward = 0;
    MoveTo(slot, 0);
    PlaceStopped(slot);
}

void GoToEnd(int32_t slot) {
    forward = 1;
    MoveTo(slot, GetLastFrame(slot));
    PlaceStopped(slot);
}

void Skip(int32_t slot, uint8_t direction, int32_t records) {
    forward = direction;
    // Skipping 10 records back adds -10 to both the index and the position, keeping them in step.
    const int32_t amount = direction ? records : Negated(records);
    AddRecordIndex(slot, amount);
    AddFramePosition(slot, amount);
    PlaceStopped(slot);
}

void GoTo(int32_t slot, int32_t frame) {
    // Each slot by its own track: slot 0 has none to bound the others by.
    ForEachCoveredSlot(slot, [frame](int32_t s) { MoveTo(s, BoundedFrame(frame, s)); });
    PrepareAndOutput(slot);
}

void Rewind(int32_t slot) {
    SetFramePosition(slot, 0);
    SetRecordIndex(slot, 0);
}

bool LoadChosenTrack(const char *name, int32_t slot) {
    ClearSlot(slot);
    // ClearSlot has just emptied this name, so it is written afterwards, and before the load so
    // that a failed load leaves it in place. in_use is set only on success.
    CopyBounded(set_table[slot].track_name, name);
    if (LoadTrackIntoSlot(name, slot) == 0) return false;
    forward = 0;
    MoveTo(slot, 0);
    PrepareFrames(slot);
    // With both flags set, the clock may take one more step, after which StepSlot clears playing.
    stop_requested = 1;
    playing = 1;
    OutputFrames(slot);
    set_table[slot].in_use = 1;
    return true;
}

void StartSetPlayback() {
    selected_slot = 0;
    forward = 1;
    playing = 1;
    stop_requested = 0;
}

void SetTimeMultiplier(int32_t records) { time_multiplier = records; }

void Select(int32_t slot) { selected_slot = slot; }

void Monitor(int32_t choice) { monitored_track = choice; }

void SetLoaded(int32_t slot, int32_t loaded) { slots[slot].loaded = loaded; }

void SetLoop(int32_t slot, int32_t loop) { slots[slot].loop = loop; }

void SetMarks(int32_t slot, int32_t mark_in, int32_t mark_out) {
    SetMarkIn(slot, mark_in);
    SetMarkOut(slot, mark_out);
}

void ClearAllMarks() {
    for (TrackSlot &slot : slots) {
        slot.mark_in = 0;
        slot.mark_out = 0;
    }
}

void ClearSlot(int32_t slot) {
    TrackSlot &s = slots[slot];
    // The slot is rebuilt from a default one and the survivors are carried over by name, so a
    // field added to TrackSlot is cleared here unless it is listed below.
    TrackSlot cleared{};
    cleared.record_index = s.record_index;
    cleared.track_header = s.track_header;
    // Moved rather than copied, since the old slot is overwritten a few lines down.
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
    ForgetLoadedSet();
}
