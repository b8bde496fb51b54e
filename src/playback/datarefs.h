// Handles of the simulator values the plug-in reads and writes, bound once at start.
#pragma once
#include <XPLMDataAccess.h>
#include <array>
#include <cstdint>

#include "playback/user_datarefs.h"

// Positions of a dataref block: one aircraft's values in a fixed order.
enum DatarefPosition {
    kRefX = 0,
    kRefY,
    kRefZ,
    kRefPitch,
    kRefHeading,
    kRefRoll,
    kRefGearDeploy,
    kRefFlaps,
    kRefSpeedbrake,
    kRefYokePitch,
    kRefYokeRoll,
    kRefYokeYaw,
    kRefTaxiLight,
    kRefLandingLights,
    kRefBeaconLights,
    kRefNavLights,
    kRefStrobeLights,
    kDatarefBlockSize
};

using DatarefBlock = std::array<XPLMDataRef, kDatarefBlockSize>;

// Room in the plane-path override for the user and 19 multiplayer aircraft.
inline constexpr int kMaxAircraft = 20;

extern XPLMDataRef user_datarefs[kUserDatarefCount];
// Block 0 is the user's aircraft, block n multiplayer aircraft n; blocks from slot_count on stay empty.
extern DatarefBlock dataref_blocks[kMaxAircraft];
extern XPLMDataRef plane_path_override;
extern XPLMDataRef user_latitude;
extern XPLMDataRef user_longitude;

// XPLMFindDataRef, logging the name of a dataref the simulator does not have (level 1).
XPLMDataRef FindDataRefLogged(const char *name);
// Binds user_datarefs, block 0, plane_path_override and blocks 1 to slot_count - 1.
void BindDatarefs();
// Binds user_latitude and user_longitude.
void BindUserPosition();

// The simulator's aircraft total (the user's included), limited to what the override holds.
int CountAircraftBounded();

// Every handle of the block was found when the blocks were bound: the aircraft can be written.
bool BlockBound(int32_t block);

// Takes aircraft 1 to total - 1 from the simulator's AI and overrides their plane path
// (nothing while another plug-in holds the aircraft).
void TakeMultiplayerAircraft();
// Hands the plane paths back to the simulator.
void ClearPlanePathOverride();
// One-shot flight loop: logs the simulator's aircraft count.
float LogAircraftCount(float elapsed_since_last_call, float elapsed_since_last_loop, int counter, void *reference);
