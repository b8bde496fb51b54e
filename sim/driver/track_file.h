// The user aircraft's path read from a track data file (".vld"): only what flying it needs.
#pragma once
#include <string>
#include <vector>

namespace xpsim {

struct Waypoint {
    double time;  // seconds from the first point
    double latitude, longitude, elevation;  // degrees, metres MSL
    double heading;  // degrees true
};

// Reads the records of a track file: versions 2 and 3 (144-byte records) and 1 (132 bytes)
// after the 280-byte header. Version 3 records place the aircraft by latitude, longitude and
// altitude (feet, metres x 3.28); older ones by their local coordinates through the current
// local frame. Times are the records' elapsed times when they rise strictly, else the
// records' order at the recorded frame rate (1 per second without one). Answers an empty
// path and the reason when the file cannot be read or holds no record.
std::vector<Waypoint> readTrackPath(const std::string &path, std::string &error);

}  // namespace xpsim
