// Moves the user aircraft along a timed path of waypoints, in sim time.
#pragma once
#include <vector>

#include "driver/track_file.h"

namespace xpsim {

class UserMotion {
public:
    // Starts following the path now; its first point is reached at the given sim time.
    void follow(std::vector<Waypoint> path, double startTime);
    void cancel();
    bool active() const;
    double endTime() const;
    // Puts the user aircraft where the path is at the sim time; the motion ends at the last point.
    void apply(double simTime);

private:
    Waypoint at(double elapsed) const;
    std::vector<Waypoint> path_;
    double startTime_ = 0;
};

// A straight line from one point to another over the seconds, heading along the line.
std::vector<Waypoint> straightLine(const Waypoint &from, double latitude, double longitude, double elevation,
                                   double seconds);

}  // namespace xpsim
