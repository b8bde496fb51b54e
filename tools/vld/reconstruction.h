// Records for a flight log: resampled at an even rate, with attitude and configuration
// reconstructed from the path, as a small model:
//  - heading follows the ground track; pitch is the flight path angle plus an angle of
//    attack in the air, level on the ground; roll is that of a coordinated turn at the
//    turn rate (tan roll = speed x turn rate / g), none on the ground;
//  - the ground is the aircraft's own flag where the log has one, else a height above the
//    field below ground_height while climbing or sinking slower than 1 m/s; the fields are
//    at field_elevation when given, else the departure field is the lowest point before
//    the highest one and the arrival field the lowest after it (of the points flagged on
//    the ground, for a log with flags: a flight never on the ground is far above both);
//  - the gear is down on the ground and below gear_height; flaps are 0.25 for take-off
//    (the runway and below flap_height before the highest point), 0.5 on approach (below
//    flap_height after it), 1 for landing (below gear_height after it, and the roll-out);
//    ground spoilers are out on the roll-out;
//  - beacon and navigation lights always on, landing lights on the runway (faster than
//    runway_speed on the ground) and in flight below light_height, taxi lights on the
//    ground, strobes on the runway and in flight.
#pragma once
#include <optional>
#include <vector>

#include "flight_log.h"
#include "frame/local_frame.h"
#include "tracks/track_format.h"

namespace vld {

struct ModelParameters {
    double rate = 10.0;           // records a second
    double smoothing = 4.0;       // seconds over which speeds and turn rates are taken
    double alpha = 3.0;           // degrees of pitch above the flight path in the air
    double max_roll = 45.0;       // degrees
    double ground_height = 5.0;   // metres above the field
    double gear_height = 300.0;   // metres above the field
    double flap_height = 600.0;   // metres above the field
    double light_height = 300.0;  // metres above the field
    double runway_speed = 15.0;   // metres a second on the ground
    std::optional<double> field_elevation;  // metres; else found from the path
};

// The most a track holds: two days, ten million records.
inline constexpr double kLongestTrackSeconds = 48 * 3600.0;
inline constexpr size_t kMostTrackRecords = 10'000'000;

// Records of a track from first to last at the rate.
double RecordCount(double first, double last, double rate);

// Records at times first + k / rate; elapsed times count from the first fix; local
// positions are in the frame around frame_origin. At least two fixes, and at most
// kMostTrackRecords records.
std::vector<FrameRecord> Reconstruct(const std::vector<Fix> &fixes, const ModelParameters &model,
                                     const xpsim::LocalFrame &frame);

}  // namespace vld
