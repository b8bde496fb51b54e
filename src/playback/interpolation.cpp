/*
 * Blends two neighbouring records into one frame. Positions, pitch and control values move
 * linearly, while roll and heading go through InterpolateAngle so that they turn the short way and
 * stay in their ranges.
 */
#include "playback/interpolation.h"

#include <cmath>

namespace {

double Between(double from, double to, double fraction) { return from + (to - from) * fraction; }

// Works in double and narrows once at the end; the explicit double arguments select the overload
// above.
float Between(float from, float to, double fraction) {
    return static_cast<float>(Between(double{from}, double{to}, fraction));
}

}  // namespace

float InterpolateAngle(float from, float to, double fraction, float lowest) {
    // Recorded angles lie within one turn of each other: the remainder only for those that do not.
    double turn = double{to} - from;
    // From 350 to 10 the plain difference is -340, which becomes 20, so halfway is 360 and then 0
    // rather than 180.
    if (turn > 180.0 || turn < -180.0) turn = std::remainder(turn, 360.0);
    double angle = from + turn * fraction;
    // Recorded angles outside the range come back into it too.
    if (angle < lowest || angle >= lowest + 360.0) {
        // The remainder keeps the sign of its operand, so a negative one needs a full turn added:
        // with lowest 0, -10 becomes 350.
        angle = std::fmod(angle - lowest, 360.0);
        if (angle < 0.0) angle += 360.0;
        angle += lowest;
    }
    // Just below the top of the range may round up to it in single precision.
    const float rounded = static_cast<float>(angle);
    // The upper end is excluded, and lowest names the same direction.
    return rounded >= lowest + 360.0f ? lowest : rounded;
}

void InterpolateFrame(const FrameRecord &earlier, const FrameRecord &later, double fraction, const LocalPoint &earlier_local,
                      const LocalPoint &later_local, bool world_position, CurrentFrame &frame) {
    const double f = fraction;
    frame.local_x = Between(earlier_local.x, later_local.x, f);
    frame.local_y = Between(earlier_local.y, later_local.y, f);
    frame.local_z = Between(earlier_local.z, later_local.z, f);
    if (world_position) {
        frame.latitude = Between(earlier.latitude, later.latitude, f);
        frame.longitude = Between(earlier.longitude, later.longitude, f);
        frame.altitude = Between(earlier.altitude, later.altitude, f);
    } else {
        // Cleared so that a reused frame does not keep the world position of an earlier call.
        frame.latitude = frame.longitude = frame.altitude = 0.0;
    }
    frame.pitch = Between(earlier.pitch, later.pitch, f);
    frame.roll = InterpolateAngle(earlier.roll, later.roll, f, -180.0f);
    frame.heading = InterpolateAngle(earlier.heading, later.heading, f, 0.0f);
    for (int g = 0; g < 10; ++g) frame.landing_gear[g] = Between(earlier.landing_gear[g], later.landing_gear[g], f);
    frame.flaps = Between(earlier.flaps, later.flaps, f);
    frame.speedbrake = Between(earlier.speedbrake, later.speedbrake, f);
    frame.elevator = Between(earlier.elevator, later.elevator, f);
    frame.aileron = Between(earlier.aileron, later.aileron, f);
    frame.rudder = Between(earlier.rudder, later.rudder, f);
    // Lights are on or off and have no value in between.
    frame.taxi_lights = earlier.taxi_lights;
    frame.landing_lights = earlier.landing_lights;
    frame.beacon_lights = earlier.beacon_lights;
    frame.nav_lights = earlier.nav_lights;
    frame.strobe_lights = earlier.strobe_lights;
    frame.elapsed_time = Between(earlier.elapsed_time, later.elapsed_time, f);
}
