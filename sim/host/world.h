// The simulated world: the user's aircraft and the multiplayer aircraft, kept in their datarefs.
#pragma once
#include <XPLMDefs.h>

#include <initializer_list>
#include <string>

#include "frame/local_frame.h"

namespace xpsim::world {

// Moves the user's aircraft: latitude and longitude in degrees, elevation in metres MSL,
// heading in degrees true; sets its world and local position datarefs.
void setUserPosition(double latitude, double longitude, double elevation, double heading);

// Moves the local frame's origin to the user's latitude and longitude when the user is farther
// than config().originShiftMetres from it, as the simulator does while the user travels: the
// user, every multiplayer aircraft placed so far and the points given keep their world
// positions, lat_ref and lon_ref name the new origin. Answers whether the origin moved.
bool recentreOnUser(std::initializer_list<LocalPosition *> carried = {});

// Model path and AI state of aircraft 0 (the user) to 19.
std::string aircraftModel(int index);
bool aiDisabled(int index);
// The plug-in holding the planes, or -1.
int planesHolder();
int activeAircraft();
// A plug-in being disabled gives the planes up, as if it had released them, and stops
// waiting for them.
void releasePlanesHeldBy(XPLMPluginID plugin);

// Zulu time follows the sim clock at "sim/time/sim_speed" times its rate (a value written into
// its dataref is taken up and runs on from there) and stands while "sim/time/paused" is 1;
// called once per frame, and calling it again in the same frame changes nothing.
void advance();
void reset();

}  // namespace xpsim::world
