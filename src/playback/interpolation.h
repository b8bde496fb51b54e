// The current frame between two neighbouring records of a track, at the exact play time.
#pragma once
#include "playback/frame.h"
#include "tracks/track_format.h"

struct LocalPoint {
    double x, y, z;
};

// The frame `fraction` (0 to 1) of the way from record `earlier` to the next record `later`,
// placed on the straight line between their local points. Angles turn the short way round;
// gear, flaps, speedbrake and the controls move in proportion; the lights are the earlier
// record's. With `world_position` the latitude, longitude and altitude are interpolated as
// well, else they are 0 (tracks below version 3 carry none).
void InterpolateFrame(const FrameRecord &earlier, const FrameRecord &later, double fraction, const LocalPoint &earlier_local,
                      const LocalPoint &later_local, bool world_position, CurrentFrame &frame);
// The angle `fraction` of the way from `from` to `to` the short way round, in the range
// [lowest, lowest + 360).
float InterpolateAngle(float from, float to, double fraction, float lowest);
