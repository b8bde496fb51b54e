// The simulator's TCAS target arrays, which its traffic displays and maps read: taken over
// while the plug-in holds the aircraft and draws them as instances, handed back with them.
#pragma once
#include <cstdint>

// Room in the arrays besides the user's own aircraft (element 0).
inline constexpr int kTcasTargets = 63;

struct TcasTarget {
    double x, y, z;  // local metres
    // The world position (metres) when the placement gave it; else it comes from x, y, z.
    bool world_known;
    double latitude, longitude, elevation;
    float pitch, heading, roll;
    float climb_fpm, speed_ms;
    float gear, flaps, speedbrake;
    int32_t lights;  // beacon 1, landing 2, navigation 4, strobe 8, taxi 16
    int32_t on_ground;
    uint32_t mode_s;
    char flight_id[8], icao_type[8];
};

// Binds the arrays (11.50 on; without them nothing is published).
void BindTcasTargets();
// Takes the arrays over and writes the targets, nearest first, as elements 1 to count.
void PublishTcasTargets(const TcasTarget *targets, int count);
// Hands the arrays back to the simulator.
void ReleaseTcasTargets();
