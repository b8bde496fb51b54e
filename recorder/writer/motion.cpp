#include "writer/motion.h"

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

}  // namespace

double WorldDistance(const FrameRecord &a, const FrameRecord &b) {
    const double mean_latitude = (a.latitude + b.latitude) / 2.0 * std::numbers::pi / 180.0;
    const double north = (b.latitude - a.latitude) * kMetresPerDegree;
    const double east_degrees = std::remainder(b.longitude - a.longitude, 360.0);
    const double east = east_degrees * kMetresPerDegree * std::cos(mean_latitude);
    const double up = (b.altitude - a.altitude) / kFeetPerMetre;
    return std::sqrt(north * north + east * east + up * up);
}

bool HasMoved(const FrameRecord &from, const FrameRecord &to) { return WorldDistance(from, to) > kStandingMetres; }

bool IsImpossibleStep(const FrameRecord &from, const FrameRecord &to) {
    const double seconds = std::max(static_cast<double>(to.elapsed_time) - from.elapsed_time, kShortestSeconds);
    return WorldDistance(from, to) > kFastestMetresPerSecond * seconds;
}
