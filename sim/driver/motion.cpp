/*
 * Moves the user aircraft by interpolating between timed waypoints. follow stores a path and its
 * start time, and apply, called with the current sim time, sets the position and drops the path
 * once its end is reached. An empty path is what marks the motion as inactive. Waypoint times
 * count from the start of the path and must not decrease, since at() searches them by bisection.
 */
#include "driver/motion.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>

#include "host/world.h"

namespace xpsim {
namespace {

double lerp(double a, double b, double f) { return a + (b - a) * f; }

// Turns the shorter way between two headings.
double lerpHeading(double a, double b, double f) {
    // remainder gives a turn from -180 to 180: from 350 to 10 it is +20, so halfway is 360, which
    // fmod wraps to 0.
    double turn = std::remainder(b - a, 360.0);
    double heading = std::fmod(a + turn * f, 360.0);
    return heading < 0 ? heading + 360.0 : heading;
}

}  // namespace

void UserMotion::follow(std::vector<Waypoint> path, double startTime) {
    path_ = std::move(path);
    startTime_ = startTime;
}

void UserMotion::cancel() { path_.clear(); }

bool UserMotion::active() const { return !path_.empty(); }

double UserMotion::endTime() const { return path_.empty() ? startTime_ : startTime_ + path_.back().time; }

Waypoint UserMotion::at(double elapsed) const {
    auto next = std::upper_bound(path_.begin(), path_.end(), elapsed,
                                 [](double t, const Waypoint &point) { return t < point.time; });
    // Times before the first point or after the last hold that end point.
    if (next == path_.begin()) return path_.front();
    if (next == path_.end()) return path_.back();
    const Waypoint &a = *(next - 1), &b = *next;
    // With times 0, 10 and 20 and elapsed 15, f is 0.5 between the last two. b.time is greater
    // than elapsed and a.time is not, so the divisor can't be zero.
    const double f = (elapsed - a.time) / (b.time - a.time);
    return {elapsed, lerp(a.latitude, b.latitude, f), lerp(a.longitude, b.longitude, f),
            lerp(a.elevation, b.elevation, f), lerpHeading(a.heading, b.heading, f)};
}

void UserMotion::apply(double simTime) {
    if (path_.empty()) return;
    const Waypoint point = at(simTime - startTime_);
    world::setUserPosition(point.latitude, point.longitude, point.elevation, point.heading);
    // Cleared only after the position is set, so a frame that overshoots the end still lands on
    // the last waypoint.
    if (simTime >= endTime()) path_.clear();
}

std::vector<Waypoint> straightLine(const Waypoint &from, double latitude, double longitude, double elevation,
                                   double seconds) {
    double distance, azimuthFrom, azimuthTo;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, latitude, longitude, distance,
                                             azimuthFrom, azimuthTo);
    // Azimuths run from -180 to 180, so -90 becomes 270. Under a centimetre the direction means
    // nothing, and the old heading is kept.
    const double heading = distance > 0.01 ? std::fmod(azimuthFrom + 360.0, 360.0) : from.heading;
    return {{0, from.latitude, from.longitude, from.elevation, heading},
            {std::max(seconds, 0.0), latitude, longitude, elevation, heading}};
}

}  // namespace xpsim
