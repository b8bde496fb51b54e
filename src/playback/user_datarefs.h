// The names of the user's aircraft datarefs, one a row: what the plug-in binds as dataref
// block 0, and what the recorder samples.
#pragma once

inline constexpr int kUserDatarefCount = 19;

// Rows 0 to 16 fill block 0; roll is listed before heading, the block holds heading first.
inline constexpr const char *kUserDatarefNames[kUserDatarefCount] = {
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
inline constexpr int kRowPhi = 4;
inline constexpr int kRowPsi = 5;
inline constexpr int kRowZuluTime = 17;
inline constexpr int kRowPlanePathOverride = 18;
