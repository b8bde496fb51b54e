#include "recorder/writer/motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180.0;
// Farther than the float precision of a parked aircraft's published position can wander.
constexpr double kStandingMetres = 0.5;
// Mach 6 at altitude: faster than any aircraft the simulator flies, slower than any jump.
constexpr double kFastestMetresPerSecond = 2000.0;
// Samples are at least a frame apart; a zero step in time still takes the step in space.
constexpr double kShortestSeconds = 1e-3;

// From one world position to another in metres: north, east before its shrinking with the
// latitude, and up; near enough for the questions here at any distance that matters to them.
struct Offsets {
    double north, east_at_equator, up;
};

Offsets OffsetsBetween(const FrameRecord &a, const FrameRecord &b) {
    double east_degrees = b.longitude - a.longitude;
    if (east_degrees > 180.0) east_degrees -= 360.0;
    if (east_degrees < -180.0) east_degrees += 360.0;
    return {(b.latitude - a.latitude) * kMetresPerDegree, east_degrees * kMetresPerDegree,
            (b.altitude - a.altitude) / kFeetPerMetre};
}

double SquaredDistance(const Offsets &o, double east_scale) {
    const double east = o.east_at_equator * east_scale;
    return o.north * o.north + east * east + o.up * o.up;
}

double EastScale(const FrameRecord &a, const FrameRecord &b) {
    return std::cos((a.latitude + b.latitude) / 2.0 * std::numbers::pi / 180.0);
}

}  // namespace

bool HasMoved(const FrameRecord &from, const FrameRecord &to) {
    return SquaredDistance(OffsetsBetween(from, to), EastScale(from, to)) > kStandingMetres * kStandingMetres;
}

bool IsImpossibleStep(const FrameRecord &from, const FrameRecord &to) {
    const double seconds = std::max(static_cast<double>(to.elapsed_time) - from.elapsed_time, kShortestSeconds);
    const double reach = kFastestMetresPerSecond * seconds;
    const Offsets offsets = OffsetsBetween(from, to);
    // Without the latitude's shrinking the distance is an upper bound, enough for every
    // ordinary step; only a long one is measured exactly.
    if (SquaredDistance(offsets, 1.0) <= reach * reach) return false;
    return SquaredDistance(offsets, EastScale(from, to)) > reach * reach;
}
