// The names of the user's aircraft datarefs, one a row: what the plug-in binds as dataref
// block 0, and what the recorder samples.
#pragma once
#include <iterator>

// Rows of the name table, in its order: roll (phi) comes before heading (psi) here, while the
// block holds heading first.
enum UserDatarefRow {
    kUserRowX = 0,
    kUserRowY,
    kUserRowZ,
    kUserRowPitch,
    kUserRowRoll,
    kUserRowHeading,
    kUserRowGearDeploy,
    kUserRowFlaps,
    kUserRowSpeedbrake,
    kUserRowYokePitch,
    kUserRowYokeRoll,
    kUserRowYokeYaw,
    kUserRowTaxiLight,
    kUserRowLandingLights,
    kUserRowBeaconLights,
    kUserRowNavLights,
    kUserRowStrobeLights,
    kUserRowZuluTime,
    kUserRowPlanePathOverride,
    kUserDatarefCount
};

// By UserDatarefRow; rows up to the strobes fill block 0.
inline constexpr const char *kUserDatarefNames[] = {
    "sim/flightmodel/position/local_x",
    "sim/flightmodel/position/local_y",
    "sim/flightmodel/position/local_z",
    "sim/flightmodel/position/theta",
    "sim/flightmodel/position/phi",
    "sim/flightmodel/position/psi",
    "sim/aircraft/parts/acf_gear_deploy",
    "sim/flightmodel/controls/flaprat",
    "sim/flightmodel/controls/sbrkrat",
    "sim/joystick/FC_ptch",
    "sim/joystick/FC_roll",
    "sim/joystick/FC_hdng",
    "sim/cockpit/electrical/taxi_light_on",
    "sim/cockpit/electrical/landing_lights_on",
    "sim/cockpit/electrical/beacon_lights_on",
    "sim/cockpit/electrical/nav_lights_on",
    "sim/cockpit/electrical/strobe_lights_on",
    "sim/time/zulu_time_sec",
    "sim/operation/override/override_planepath",
};
static_assert(std::size(kUserDatarefNames) == kUserDatarefCount);
