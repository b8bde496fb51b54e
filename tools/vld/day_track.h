// A flight of a day as a track: what kind of movement it is, and its 10-second fixes turned
// into records at the playback rate through a curve that passes through every fix and
// follows the ground speed and track reported at each.
#pragma once
#include <string>
#include <vector>

#include "day_flights.h"
#include "flight_log.h"
#include "frame/local_frame.h"

namespace vld {

enum class Phase { kArrival, kDeparture, kOverflight, kLocal, kTaxi };
const char *PhaseName(Phase phase);

struct Airfield {
    std::string id;
    double latitude, longitude;
    double elevation;  // metres
};

// Ground flags without the single rows that flip against both neighbours.
void SmoothGroundFlags(std::vector<DayFix> &fixes);
// Flies: two fixes in a row in the air (after SmoothGroundFlags).
bool Flies(const std::vector<DayFix> &fixes);
// The farthest it gets from its first fix, metres.
double Travel(const std::vector<DayFix> &fixes);
// From its ground contacts; a flight never seen on the ground counts as arriving, departing
// or flying a circuit by where it is low (below 300 m above the field).
Phase ClassifyPhase(const std::vector<DayFix> &fixes, const Airfield &field);

// Positions every 1/rate seconds from the first fix to the last, in the frame; on the ground
// at the field's elevation, in the air at the fixes' altitudes (missing ones interpolated).
std::vector<Fix> Resample(const std::vector<DayFix> &fixes, double field_elevation, const xpsim::LocalFrame &frame,
                          double rate);

}  // namespace vld
