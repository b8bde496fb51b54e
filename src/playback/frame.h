// The values prepared from a slot's record and written to its aircraft, with the neighbouring
// record and the differences to it. Each slot keeps its own (TrackSlot in track_table.h).
#pragma once
#include <cstdint>

struct CurrentFrame {
    double latitude, longitude, altitude;
    double local_x, local_y, local_z;
    float pitch, roll, heading;
    float landing_gear[10];
    float flaps, speedbrake, elevator, aileron, rudder;
    int32_t taxi_lights, landing_lights, beacon_lights, nav_lights, strobe_lights;
    float elapsed_time;
};

struct NeighbourFrame {
    double local_x, local_y, local_z;
    // Where the local position came from, for version 3 tracks; 0 for older ones.
    double latitude, longitude, altitude;
    float pitch, roll, heading;
};

struct FrameDelta {
    double delta_x, delta_y, delta_z;
    float delta_pitch, delta_roll, delta_heading;
};

// The values an aircraft was last given. A damaged track may hold NaN or infinity, which the
// simulator must never see: such a field repeats the aircraft's last finite value instead.
struct OutputValues {
    double local_x, local_y, local_z;
    float pitch, roll, heading, elevator, aileron, rudder, flaps, speedbrake;
    float landing_gear[10];
};

// Clamps the slot's position into its track and makes its record the slot's current frame.
// A slot without records is left untouched.
void PrepareFrame(int32_t slot);
// PrepareFrame for the slot if it is loaded; slot below 1: for every covered loaded slot.
void PrepareFrames(int32_t slot);
// After the local origin moved: every version 3 slot's current frame, neighbour and deltas
// from their world positions again, with an extrapolated frame as far along its deltas as it
// had moved. Older tracks have only local coordinates and keep them.
void PlaceFramesInMovedOrigin();

// Writes the slot's current frame to its aircraft.
void OutputFrame(int32_t slot);
// Writes a frame to multiplayer aircraft `aircraft`, repeating `last`'s values for fields that
// are not finite.
void OutputFrameToAircraft(int32_t aircraft, const CurrentFrame &frame, OutputValues &last);
// Every aircraft's last finite output values back to 0, as before any output.
void ForgetOutputValues();
// OutputFrame for the slot if it is loaded; slot below 1: for every covered loaded slot.
void OutputFrames(int32_t slot);
// Writes what an extrapolation pass moves, the position and attitude of the slot's current
// frame; the rest stands as the last OutputFrame wrote it.
void OutputMovedFrame(int32_t slot);
