// What the recorder tells from two records of one aircraft: whether it has moved, and whether
// the step between them is one that no aircraft can fly (a looping track's jump back to its
// start, a teleport).
#pragma once
#include "tracks/track_format.h"

// True when the aircraft stands more than a few decimetres away from where it was.
bool HasMoved(const FrameRecord &from, const FrameRecord &to);
// True when getting from one record to the next needs more speed than any aircraft has.
bool IsImpossibleStep(const FrameRecord &from, const FrameRecord &to);
