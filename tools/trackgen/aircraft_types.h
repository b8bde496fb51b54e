// The aircraft types the demo flights are flown with: model file and handling numbers.
#pragma once

struct AircraftType {
    const char *model_path;   // relative to the simulator root, '/' separated
    const char *name;         // what the model file calls itself
    double ground_height;     // reference point above the ground when standing, m
    bool retractable_gear;
    double taxi_speed;        // m/s
    double rotate_speed;      // m/s
    double climb_speed;       // first climb, m/s
    double cruise_speed;      // once cleaned up, m/s
    double approach_speed;    // final, landing flaps, m/s
    double takeoff_accel;     // m/s2
    double climb_rate;        // m/s
    double descent_rate;      // steepest descent to a glide path, m/s
    double max_bank;          // degrees
    double roll_rate;         // degrees per second
    double approach_alpha;    // pitch above the flight path at approach speed, degrees
    double takeoff_flaps, approach_flaps, landing_flaps;  // ratios
    double flare_height;      // wheel height where the flare starts, m
    double wing_span;         // m, for the model file
};

extern const AircraftType kNarrowbody;
extern const AircraftType kWidebody;
extern const AircraftType kRegionalJet;
extern const AircraftType kBusinessJet;
extern const AircraftType kFreighter;
extern const AircraftType kTurboprop;
extern const AircraftType kTrainer;
extern const AircraftType kLightTwin;
extern const AircraftType kLongHaul;
extern const AircraftType kShortHaul;
extern const AircraftType kCommuter;

// Every type, for writing the model files.
extern const AircraftType *const kAircraftTypes[11];
