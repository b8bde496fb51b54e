// The simulated world: the user's aircraft and the multiplayer aircraft, kept in their datarefs.
#pragma once
#include <string>

namespace xpsim::world {

// Moves the user's aircraft: latitude and longitude in degrees, elevation in metres MSL,
// heading in degrees true; sets its world and local position datarefs.
void setUserPosition(double latitude, double longitude, double elevation, double heading);

// Model path and AI state of aircraft 0 (the user) to 19.
std::string aircraftModel(int index);
bool aiDisabled(int index);
// The plug-in holding the planes, or -1.
int planesHolder();

// Zulu time follows the sim clock; called once per frame.
void advance();
void reset();

}  // namespace xpsim::world
