// The simulator's local frame moves with the user: it picks a new origin (named by lat_ref and
// lon_ref) as the user travels, and a local position computed before the move is wrong after
// it. Every position the playback keeps in local coordinates is computed again from world
// coordinates when the origin has moved.
#pragma once
#include <cstdint>

// "sim/flightmodel/position/lat_ref" and "lon_ref"; bound at start.
void BindLocalOrigin();
// Looks at the origin; when it moved since the last look, every slot's current frame, neighbour
// and deltas are placed again from their world positions. Cheap: called at the start of each
// flight loop and drawing pass that uses positions, and when the simulator says scenery was
// loaded; the user's actions come between frames, after the passes.
void FollowLocalOrigin();
// Counts the moves of the origin seen so far: a local position computed at another count is
// out of date.
extern uint32_t local_origin_moves;
