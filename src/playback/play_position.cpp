/*
 * Keeps a slot's position as a fractional record number. Each frame calls FollowTapeControls
 * first, then AdvancePlayPosition, then reads the record and fraction. NoteWritten stores what the
 * next FollowTapeControls compares against, so it must follow each write to the slot.
 */
#include "playback/play_position.h"

#include <algorithm>
#include <cmath>

namespace {

// The overshoot carried past the other mark, within the stretch between the marks.
double Carried(double overshoot, double stretch) {
    // Written as negations so that a NaN gives 0 as well.
    if (!(stretch > 0.0) || !(overshoot > 0.0)) return 0.0;
    return std::fmod(overshoot, stretch);
}

}  // namespace

void FollowTapeControls(PlayPosition &position, int32_t frame_position, int32_t record_index, int32_t last_frame) {
    if (frame_position == position.frame_position && record_index == position.record_index) return;
    // Lands on a whole record; any fraction reached before the move is dropped.
    position.records = std::clamp(record_index, 0, std::max(last_frame, 0));
}

void AdvancePlayPosition(PlayPosition &position, double records, const PlayBounds &bounds) {
    // A NaN would pass through the clamp below and stay in the position.
    if (!std::isfinite(records)) records = 0.0;
    const double before = position.records;
    const double in = bounds.mark_in, out = bounds.mark_out;
    double p;
    if (bounds.forward) {
        p = before + records;
        // With marks 10 and 20, 19.5 plus 1 record overshoots by 0.5 and goes on from 10.5.
        if (bounds.loop && p >= out) p = in + (before < out ? Carried(p - out, out - in) : 0.0);
    } else {
        p = before - records;
        if (bounds.loop && p <= in) p = out - (before > in ? Carried(in - p, out - in) : 0.0);
    }
    position.records = std::clamp(p, 0.0, static_cast<double>(std::max(bounds.last_frame, 0)));
}

int32_t RecordAtOrBefore(const PlayPosition &position) { return static_cast<int32_t>(std::floor(position.records)); }

double FractionToNext(const PlayPosition &position) { return position.records - std::floor(position.records); }

void NoteWritten(PlayPosition &position, int32_t frame_position, int32_t record_index) {
    position.frame_position = frame_position;
    position.record_index = record_index;
}
