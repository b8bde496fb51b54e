// How far a written aircraft position is from the line through a track's records.
#pragma once
#include <XPLMGraphics.h>

#include <algorithm>
#include <cmath>

#include "tracks/track_format.h"

namespace track_line {

struct Point {
    double x, y, z;
};

inline double DistanceToSegment(const Point &p, const Point &a, const Point &b) {
    const double d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    double t = length2 > 0 ? ((p.x - a.x) * d[0] + (p.y - a.y) * d[1] + (p.z - a.z) * d[2]) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * d[0]), p.y - (a.y + t * d[1]), p.z - (a.z + t * d[2]));
}

// A version 3 record's world position in today's local frame.
inline Point LocalOf(const FrameRecord &r) {
    Point p;
    XPLMWorldToLocal(r.latitude, r.longitude, r.altitude / kFeetPerMetre, &p.x, &p.y, &p.z);
    return p;
}

}  // namespace track_line
