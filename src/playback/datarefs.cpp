/*
 * Looks up the simulator's handles and shares them as global tables, with one block of handles per
 * aircraft in a common order, so that output code can address an aircraft by its block number.
 * BindDatarefs fills the user table first, builds block 0 from it, looks up the multiplayer blocks
 * by name and notes which blocks are complete. The remaining functions take the multiplayer
 * aircraft from the AI, override their plane paths or hand them back, and log the aircraft count.
 */
#include "playback/datarefs.h"

#include <XPLMPlanes.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "config/log.h"
#include "config/plugin_state.h"
#include "playback/plane_access.h"
#include "playback/user_datarefs.h"

XPLMDataRef user_datarefs[kUserDatarefCount];
DatarefBlock dataref_blocks[kMaxAircraft];
XPLMDataRef plane_path_override = nullptr;
XPLMDataRef user_latitude = nullptr;
XPLMDataRef user_longitude = nullptr;

namespace {

// By DatarefPosition.
constexpr const char *kMultiplayerPatterns[] = {
    "sim/multiplayer/position/plane%d_x",
    "sim/multiplayer/position/plane%d_y",
    "sim/multiplayer/position/plane%d_z",
    "sim/multiplayer/position/plane%d_the",
    "sim/multiplayer/position/plane%d_psi",
    "sim/multiplayer/position/plane%d_phi",
    "sim/multiplayer/position/plane%d_gear_deploy",
    "sim/multiplayer/position/plane%d_flap_ratio",
    "sim/multiplayer/position/plane%d_speedbrake_ratio",
    "sim/multiplayer/position/plane%d_yolk_pitch",
    "sim/multiplayer/position/plane%d_yolk_roll",
    "sim/multiplayer/position/plane%d_yolk_yaw",
    "sim/multiplayer/position/plane%d_taxi_light_on",
    "sim/multiplayer/position/plane%d_landing_lights_on",
    "sim/multiplayer/position/plane%d_beacon_lights_on",
    "sim/multiplayer/position/plane%d_nav_lights_on",
    "sim/multiplayer/position/plane%d_strobe_lights_on",
};
// Positions index the patterns directly, so a position added to the enum without its pattern would
// read past the array.
static_assert(std::size(kMultiplayerPatterns) == kDatarefBlockSize);

// Block positions and table rows agree but for heading and roll.
static_assert(int{kUserRowPitch} == int{kRefPitch} && int{kUserRowGearDeploy} == int{kRefGearDeploy} &&
              int{kUserRowStrobeLights} == int{kRefStrobeLights});

// Per block: every handle found, noted when the blocks are bound (every output asks).
bool block_bound[kMaxAircraft] = {};

// Only while no other plug-in holds the aircraft, and never through a missing handle.
void WriteOverride(int *values, int total) {
    if (plane_path_override != nullptr && AircraftWritable()) XPLMSetDatavi(plane_path_override, values, 0, total);
}

}  // namespace

// slot_count has to be set before this runs, since it decides how many multiplayer blocks are
// looked up.
void BindDatarefs() {
    // The zulu time row is not used through the table: extrapolation binds (and reports) its own.
    for (int row = 0; row < kUserDatarefCount; ++row) {
        const char *name = kUserDatarefNames[row];
        user_datarefs[row] = row == kUserRowZuluTime ? XPLMFindDataRef(name) : FindDataRefLogged(name);
    }
    for (int position = 0; position < kDatarefBlockSize; ++position) {
        dataref_blocks[0][position] = user_datarefs[position];
    }
    // The copy above went by row number, which does not fit these two, so they are set again from
    // their named rows.
    dataref_blocks[0][kRefHeading] = user_datarefs[kUserRowHeading];
    dataref_blocks[0][kRefRoll] = user_datarefs[kUserRowRoll];
    plane_path_override = user_datarefs[kUserRowPlanePathOverride];

    for (int aircraft = 1; aircraft < slot_count; ++aircraft) {
        for (int position = 0; position < kDatarefBlockSize; ++position) {
            char name[80];
            // Aircraft 3 at position 0 gives sim/multiplayer/position/plane3_x. With a two-digit
            // number the longest name has 50 characters, which the buffer holds with room to
            // spare.
            std::snprintf(name, sizeof name, kMultiplayerPatterns[position], aircraft);
            dataref_blocks[aircraft][position] = FindDataRefLogged(name);
        }
    }
    for (int block = 0; block < kMaxAircraft; ++block) {
        const DatarefBlock &refs = dataref_blocks[block];
        // One missing handle marks the whole block as unbound, and output then leaves that
        // aircraft alone. Blocks from slot_count on hold null handles and so count as unbound too.
        block_bound[block] = std::none_of(refs.begin(), refs.end(), [](XPLMDataRef ref) { return ref == nullptr; });
    }
}

void BindUserPosition() {
    user_latitude = FindDataRefLogged("sim/flightmodel/position/latitude");
    user_longitude = FindDataRefLogged("sim/flightmodel/position/longitude");
}

int CountAircraftBounded() {
    int total = 0;
    int active = 0;
    XPLMPluginID controller = 0;
    XPLMCountAircraft(&total, &active, &controller);
    // The clamp keeps the count usable as a length for arrays of kMaxAircraft elements: 25
    // aircraft count as 20.
    return std::clamp(total, 0, kMaxAircraft);
}

// There is no range check: block must be 0 to kMaxAircraft - 1. Before BindDatarefs has run the
// answer is false.
bool BlockBound(int32_t block) { return block_bound[block]; }

void TakeMultiplayerAircraft() {
    if (!AircraftWritable()) return;
    int override_values[kMaxAircraft] = {};
    const int total = CountAircraftBounded();
    // Starts at 1 because element 0 is the user's own aircraft, whose path stays with the
    // simulator. A total of 4 gives the override values 0, 1, 1, 1.
    for (int aircraft = 1; aircraft < total; ++aircraft) {
        XPLMDisableAIForPlane(aircraft);
        override_values[aircraft] = 1;
    }
    WriteOverride(override_values, total);
}

void ClearPlanePathOverride() {
    // Zeros end the override. WriteOverride writes nothing while another plug-in holds the
    // aircraft, so the paths are then left as they are.
    int override_values[kMaxAircraft] = {};
    WriteOverride(override_values, CountAircraftBounded());
}

float LogAircraftCount(float, float, int, void *) {
    int total = 0;
    int active = 0;
    XPLMPluginID controller = 0;
    XPLMCountAircraft(&total, &active, &controller);
    LogFormatted(1, "XPlane Aircraft Number Setting = %d", total);
    // The total includes the user's aircraft, so a setting of 20 leaves 19.
    LogFormatted(1, "This means that %d Volantra Aircraft can be used", total - 1);
    // Zero tells X-Plane not to call this flight loop again.
    return 0.0f;
}
