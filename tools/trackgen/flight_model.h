// A point-mass aircraft flown by a simple pilot: it follows a route by pure pursuit, banks
// into its turns, holds speeds, climbs, flies a glide path with a flare, and moves gear,
// flaps and speedbrake at their own rates. Flight scripts set its targets between phases.
#pragma once
#include <functional>
#include <limits>
#include <vector>

#include "aircraft_types.h"
#include "airports.h"

// One recorded instant.
struct Sample {
    double time;        // s
    Vec2 position;
    double height;      // reference point, metres above sea level
    double heading, pitch, roll;  // degrees
    double gear, flaps, speedbrake;
    double elevator, aileron, rudder;
    bool taxi_light, landing_light, strobe_light;
};

enum class Vertical {
    kGround,   // rolling or standing
    kTakeOff,  // rolling, rotating at the rotation speed and lifting off
    kClimb,    // climbing or descending to target_height
    kGlide,    // glide path to aim_point, flare and touchdown
};

struct StartState {
    Vec2 position;
    double heading;
    double height_above_ground = 0;  // of the wheels
    double speed = 0;
};

class FlightModel {
public:
    FlightModel(const AircraftType &type, const Airport &airport, double frame_rate, std::vector<Vec2> route,
                const StartState &start);

    // Targets, changed by the flight script between phases.
    double target_speed = 0;   // ground speed, m/s
    double accel = 1.0;        // m/s2
    double decel = 1.0;        // m/s2
    Vertical vertical = Vertical::kGround;
    double target_height = 0;  // of the wheels above the airport, m
    double climb_rate = 0;     // m/s
    Vec2 aim_point;            // where the glide path meets the ground
    double flaps_target = 0, gear_target = 1, speedbrake_target = 0;
    bool on_runway = false;    // strobes and landing lights
    bool taxiing = false;      // taxi light
    double stop_at = std::numeric_limits<double>::infinity();  // route distance to stand still at

    // Flies until done() holds, recording a sample every frame.
    void RunUntil(const std::function<bool()> &done);
    void RunFor(double seconds);

    double RouteDistance() const { return route_distance_; }
    double RouteLength() const { return cumulative_.back(); }
    double WheelHeight() const;
    double Speed() const { return speed_; }
    bool OnGround() const { return on_ground_; }
    bool Stopped() const { return speed_ < 0.05; }
    double DistanceTo(Vec2 p) const { return Length(p - position_); }
    double Time() const { return time_; }
    const std::vector<Sample> &Samples() const { return samples_; }

private:
    void Step(double dt);
    void Steer(double dt);
    void ChangeSpeed(double dt);
    void MoveVertically(double dt);
    void Pitch(double wanted_rate, double dt);
    void MoveParts(double dt);
    void MoveControls(double dt, double pitch_rate, double roll_rate, double turn_rate);
    void Record();
    void AdvanceAlongRoute();
    Vec2 RoutePoint(double distance) const;
    double CornerSpeedLimit() const;
    double Alpha() const;

    const AircraftType &type_;
    const Airport &airport_;
    double frame_rate_;
    std::vector<Vec2> route_;
    std::vector<double> cumulative_;
    size_t segment_ = 0;
    double route_distance_ = 0;

    double time_ = 0;
    Vec2 position_;
    double height_, heading_, speed_, vertical_speed_ = 0;
    double pitch_ = 0, pitch_rate_ = 0, roll_ = 0, turn_rate_ = 0;
    bool on_ground_;
    double gear_, flaps_ = 0, speedbrake_ = 0;
    double elevator_ = 0, aileron_ = 0, rudder_ = 0;
    std::vector<Sample> samples_;
};
