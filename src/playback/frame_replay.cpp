/*
 * Advances playback time on every simulator frame and, at the recorded speed, places each covered
 * loaded slot between two records of its track. PlaybackFrame turns the elapsed time into playable
 * seconds, and PlaceAtPlayTime moves the slot's play position by them, interpolates and outputs
 * the frame. The slot's frame_position and record_index are kept in step with the play position.
 */
#include "playback/frame_replay.h"

#include <XPLMDataAccess.h>

#include <algorithm>
#include <cstdint>

#include "config/settings.h"
#include "playback/datarefs.h"
#include "playback/frame.h"
#include "playback/interpolation.h"
#include "playback/local_origin.h"
#include "playback/play_position.h"
#include "playback/play_time.h"
#include "playback/record_position.h"
#include "playback/playback_clock.h"
#include "playback/track_table.h"

double playback_seconds = 0.0;

namespace {

// Flight loops go on while the simulator is paused; playback does not.
XPLMDataRef sim_paused = nullptr;

void PlaceAtPlayTime(int32_t slot, double seconds) {
    TrackSlot &s = slots[slot];
    const FrameRecords &records = s.track_records;
    if (records.empty()) return;
    PlayPosition &position = s.play_position;
    FollowTapeControls(position, s.frame_position, s.record_index, s.last_frame);
    const double rate = RecordedRate(s.track_header, records.data(), records.size(), settings.FrameRate);
    const PlayBounds bounds{forward != 0, s.loop != 0, s.mark_in, s.mark_out, s.last_frame};
    // The step is seconds times rate times multiplier: 0.02 seconds at a rate of 10 and a
    // multiplier of 2 advance by 0.4.
    AdvancePlayPosition(position, seconds * rate * time_multiplier, bounds);

    // The frame fields follow the record at or before the play time, prepared as it changes.
    const int32_t last_record = static_cast<int32_t>(records.size()) - 1;
    const int32_t earlier = std::clamp(RecordAtOrBefore(position), 0, last_record);
    if (earlier != position.record_index || s.frame_position != position.frame_position) {
        s.frame_position = earlier;
        s.record_index = earlier;
        PrepareFrame(slot);
        // Noted after PrepareFrame, which may still clamp the two fields, so that the values noted
        // are the ones that stand.
        NoteWritten(position, s.frame_position, s.record_index);
    }

    const int32_t later = std::min(earlier + 1, last_record);
    // Taken from the records because current_frame holds the previous interpolated position. On
    // the last record both ends are the same record and the fraction is 0.
    const LocalPoint from = RecordLocalPosition(records[earlier], s.track_version, s.local_positions);
    const LocalPoint to = RecordLocalPosition(records[later], s.track_version, s.local_positions);
    InterpolateFrame(records[earlier], records[later], later > earlier ? FractionToNext(position) : 0.0, from, to,
                     s.track_version >= 3, s.current_frame);
    OutputFrame(slot);
}

}  // namespace

void BindPausedDataref() { sim_paused = FindDataRefLogged("sim/time/paused"); }

void PlaybackFrame(double elapsed) {
    // If the dataref was not found, the simulator counts as running.
    const bool paused = sim_paused != nullptr && XPLMGetDatai(sim_paused) != 0;
    const double seconds = PlayableSeconds(elapsed, paused);
    playback_seconds += seconds;
    // Like the time above, this comes before the return, so it also happens while playback is
    // stopped.
    FollowLocalOrigin();
    if (!playing || settings.ReplayAtRecordedSpeed == 0) return;
    ForEachCoveredSlot(selected_slot, [seconds](int32_t s) {
        if (slots[s].loaded) PlaceAtPlayTime(s, seconds);
    });
    // Checked after the loop, so every covered slot gets its frame before playback ends.
    if (stop_requested) playing = 0;
}

void ResetPlaybackTime() { playback_seconds = 0.0; }
