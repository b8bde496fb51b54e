// Where a slot's play time stands in its track, in records: it moves on continuously, wraps at
// the marks by play time, and follows the tape controls when they move the slot.
#pragma once
#include <cstdint>

struct PlayPosition {
    double records = 0.0;  // 2.25: a quarter of the way from record 2 to record 3
    // What the play position last wrote to the slot's frame_position and record_index; other
    // values there mean the tape controls moved the slot.
    int32_t frame_position = -1;
    int32_t record_index = -1;
};

// What bounds a slot's play position.
struct PlayBounds {
    bool forward;
    bool loop;
    int32_t mark_in, mark_out;
    int32_t last_frame;
};

// Takes up the slot's record_index when its frame_position or record_index changed since
// the play position last wrote them.
void FollowTapeControls(PlayPosition &position, int32_t frame_position, int32_t record_index, int32_t last_frame);
// Moves on by `records` (negative: back) in the play direction. A looping slot that reaches
// mark_out in forward play (mark_in in reverse) goes on from the other mark by what it
// overshot; it lands on the other mark when it started beyond it or the marks hold no stretch.
// The position rests inside the track.
void AdvancePlayPosition(PlayPosition &position, double records, const PlayBounds &bounds);
// The record at or before the play position, and the fraction of the way to the next one.
int32_t RecordAtOrBefore(const PlayPosition &position);
double FractionToNext(const PlayPosition &position);
// Notes what was written to the slot's frame_position and record_index after an advance.
void NoteWritten(PlayPosition &position, int32_t frame_position, int32_t record_index);
