// Aircraft drawn as object instances of library models, beside the multiplayer aircraft: any
// number of them, each placed from a flight loop every frame. The slots' tracks reach it
// through OutputInstanceFrame; other traffic places its aircraft through the same calls,
// numbered from kFirstFreeInstanceAircraft on.
#pragma once
#include <cstdint>

#include "playback/frame.h"

// Aircraft 1 to 19 are the slots'.
inline constexpr int kFirstFreeInstanceAircraft = 20;

// What one aircraft shows in a frame: local metres, degrees, ratios 0 to 1, lights 0 or 1.
struct InstancePose {
    double x, y, z;
    float pitch, heading, roll;
    float gear, flaps, spoilers, speedbrake, slats, reversers;
    float elevator, aileron, rudder;
    int32_t taxi_lights, landing_lights, beacon_lights, strobe_lights, nav_lights;
};

// AircraftOutput is instances.
bool InstanceOutputOn();
// The pose of a replayed frame, its local position included.
InstancePose InstancePoseOf(const CurrentFrame &frame);
// Room for aircraft numbers below end, made before the frames so that assigning them
// allocates nothing.
void ReserveInstanceAircraft(int32_t end);
// Reads the model libraries of CSLFolders (or the default places) and the class table; at
// start and again on request. Aircraft keep their models until they are given new ones.
void LoadModelLibraries();
// Gives the aircraft the model closest to its type, operator and livery (each may be empty),
// logging the choice once for each kind of flight; the model's object loads beside the frame
// and the aircraft is drawn once it is there. The label is what its aircraft label shows, the
// flight id and Mode S address what the traffic displays show (0: one of ours). Outside the frame.
void AssignInstanceModel(int32_t aircraft, const char *type, const char *airline, const char *livery,
                         const char *label, uint32_t mode_s);
// Where the aircraft stands this frame; from a flight loop. An aircraft without a model, or
// whose model has not loaded yet, only keeps the pose.
void PlaceInstanceAircraft(int32_t aircraft, const InstancePose &pose);
// The same from a world position (altitude in metres), put into the local frame in use.
void PlaceInstanceAircraftAt(int32_t aircraft, double latitude, double longitude, double altitude, InstancePose pose);
void RemoveInstanceAircraft(int32_t aircraft);

// One frame of the slots: each slot holding a track placed at its current frame, its model
// chosen when its track's aircraft changes; then the traffic displays get the nearest aircraft.
// From the flight loop called every frame, after playback has moved the frames.
void OutputInstanceFrame();
// Every instance destroyed, every object unloaded, the traffic displays handed back ("Quit",
// disable, stop).
void ReleaseInstanceOutput();

// Aircraft numbers run below this.
int32_t InstanceAircraftEnd();
// The label of a drawn aircraft of other traffic (not a slot's) within range of the user, and
// where it stands; false for any other aircraft.
bool InstanceLabel(int32_t aircraft, double range_metres, const char *&text, double &x, double &y, double &z);

// For the tests and the benchmark: the aircraft that have an instance now.
int32_t InstanceAircraftDrawn();
