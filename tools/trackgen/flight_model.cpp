/*
 * Simulates one aircraft in fixed steps, ten to a recorded frame. RunUntil drives it: each step
 * steers, changes speed, moves vertically, moves the parts, then advances the position and the
 * progress along the route, and after ten steps Record appends a sample. Scripts write the public
 * targets between runs, and the steps move the private state towards them at limited rates. The
 * route needs at least two points with no two neighbours equal, and the type and airport are held
 * by reference, so they must outlive the model.
 */
#include "flight_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kGravity = 9.80665;
// At 10 frames per second a step lasts 0.01 s.
constexpr int kStepsPerFrame = 10;
constexpr double kGearTravelTime = 8.0;      // s for the whole travel
constexpr double kFlapTravelTime = 12.0;
constexpr double kSpeedbrakeTravelTime = 1.5;
constexpr double kVerticalAccel = 1.0;       // m/s2, about a tenth of g
constexpr double kRotationRate = 2.5;        // degrees per second
constexpr double kPitchRate = 3.0;
constexpr double kDerotationRate = 1.5;
constexpr double kPitchAccel = 4.0;          // degrees per second squared
constexpr double kMaxGroundTurnRate = 12.0;  // degrees per second
constexpr double kGroundLateralAccel = 1.5;  // m/s2 in taxi turns
constexpr double kTouchdownSinkRate = 0.6;   // m/s

// Moves by at most max_change and never past the target; max_change must not be negative. Gear at
// 0.01 s steps moves 0.01 / 8 = 0.00125 a step, 800 steps for the whole travel.
double Toward(double value, double target, double max_change) {
    return value + std::clamp(target - value, -max_change, max_change);
}

// Angle from a to b in degrees, -180 to 180.
double AngleBetween(double a, double b) { return std::remainder(b - a, 360.0); }

}  // namespace

// The gear's initial value reads on_ground_, which works because the class declares on_ground_
// before gear_. The heading is wrapped into 0 to 360, so 467.8 becomes 107.8.
FlightModel::FlightModel(const AircraftType &type, const Airport &airport, double frame_rate,
                         std::vector<Vec2> route, const StartState &start)
    : type_(type),
      airport_(airport),
      frame_rate_(frame_rate),
      route_(std::move(route)),
      position_(start.position),
      height_(airport.elevation + type.ground_height + start.height_above_ground),
      heading_(std::fmod(start.heading + 360.0, 360.0)),
      speed_(start.speed),
      on_ground_(start.height_above_ground <= 0),
      gear_(on_ground_ || !type.retractable_gear ? 1.0 : 0.0) {
    // cumulative_[i] is the route distance of point i, so the last entry is the route's length.
    cumulative_.push_back(0);
    for (size_t i = 1; i < route_.size(); ++i) cumulative_.push_back(cumulative_.back() + Length(route_[i] - route_[i - 1]));
    // Matching the targets to the start state keeps it steady until a script changes them; the
    // default gear target of 1 would lower the gear of an airborne start.
    gear_target = gear_;
    target_speed = speed_;
    AdvanceAlongRoute();
    if (!on_ground_) pitch_ = Alpha();
    Record();
}

// The condition is tested first and then only at whole frames, so a phase may add no samples. One
// that never holds loops forever.
void FlightModel::RunUntil(const std::function<bool()> &done) {
    while (!done()) {
        for (int i = 0; i < kStepsPerFrame; ++i) Step(1.0 / (frame_rate_ * kStepsPerFrame));
        // Taken from the sample count, not summed from steps, so rounding does not build up:
        // sample n lies at n / frame_rate_.
        time_ = static_cast<double>(samples_.size()) / frame_rate_;
        Record();
    }
}

void FlightModel::RunFor(double seconds) {
    // Ending half a frame early makes rounding harmless: 4 s from zero at 10 frames per second
    // tests against 3.95 and stops at 4.0, after 40 frames.
    const double end = time_ + seconds - 0.5 / frame_rate_;
    RunUntil([&] { return time_ >= end; });
}

double FlightModel::WheelHeight() const { return height_ - airport_.elevation - type_.ground_height; }

void FlightModel::Step(double dt) {
    // Kept so that MoveControls can turn this step's changes into rates. The heading's goes
    // through AngleBetween, so 359.9 to 0.1 counts as 0.2 degrees.
    const double pitch_before = pitch_, roll_before = roll_, heading_before = heading_;
    Steer(dt);
    ChangeSpeed(dt);
    MoveVertically(dt);
    MoveParts(dt);
    position_ = position_ + speed_ * dt * Direction(heading_);
    AdvanceAlongRoute();
    MoveControls(dt, (pitch_ - pitch_before) / dt, (roll_ - roll_before) / dt,
                 AngleBetween(heading_before, heading_) / dt);
}

// Pure pursuit of a point ahead on the route: on the ground by turning, in the air by banking.
void FlightModel::Steer(double dt) {
    // In the air the point lies well beyond the tightest turn, so that turns never overshoot.
    const double tightest_turn = speed_ * speed_ / (kGravity * std::tan(type_.max_bank * kDegree));
    // The constant 12 m keeps the divisor below above zero at a standstill. In the air at 70 m/s
    // with 25 degrees of bank the tightest turn is about 1070 m, so the point lies 1390 m ahead
    // rather than 560.
    const double look_ahead = on_ground_ ? 12.0 + 2.5 * speed_ : std::max(8.0 * speed_, 1.3 * tightest_turn);
    const Vec2 target = RoutePoint(route_distance_ + look_ahead);
    const double error = AngleBetween(heading_, Bearing(position_, target)) * kDegree;
    const double wanted_turn_rate = 2.0 * speed_ * std::sin(error) / look_ahead;  // rad/s
    if (on_ground_) {
        // Below about 7 m/s the fixed 12 degrees per second is the limit; above it the sideways
        // acceleration is. At 12.9 m/s that allows 6.7 degrees per second.
        const double limit = std::min(kMaxGroundTurnRate * kDegree, kGroundLateralAccel / std::max(speed_, 0.1));
        const double wanted = std::clamp(wanted_turn_rate, -limit, limit) / kDegree;
        turn_rate_ = Toward(turn_rate_, wanted, 15.0 * dt);
        roll_ = Toward(roll_, 0.0, type_.roll_rate * dt);
    } else {
        // Wings level for the touchdown.
        const bool flaring = vertical == Vertical::kGlide && WheelHeight() < type_.flare_height;
        const double wanted_bank =
            flaring ? 0.0
                    : std::clamp(std::atan(speed_ * wanted_turn_rate / kGravity) / kDegree, -type_.max_bank, type_.max_bank);
        // The roll rate shrinks with the bank still to go, so the wings ease into the wanted bank.
        roll_ = Toward(roll_, wanted_bank, std::min(type_.roll_rate, std::abs(wanted_bank - roll_) / 0.8) * dt);
        // The turn follows the bank actually reached, not the wanted one. It divides by speed, so
        // an airborne aircraft must be moving.
        turn_rate_ = kGravity * std::tan(roll_ * kDegree) / speed_ / kDegree;
    }
    heading_ = std::fmod(heading_ + turn_rate_ * dt + 360.0, 360.0);
}

void FlightModel::ChangeSpeed(double dt) {
    double target = target_speed;
    if (on_ground_) target = std::min(target, CornerSpeedLimit());
    const double to_go = stop_at - route_distance_;
    // The speed from which decel just stops the aircraft half a metre short: with decel 1 and 50.5
    // m to go, 10 m/s.
    if (std::isfinite(stop_at)) target = std::min(target, std::sqrt(2.0 * decel * std::max(0.0, to_go - 0.5)));
    speed_ = speed_ < target ? std::min(target, speed_ + accel * dt) : std::max(target, speed_ - decel * dt);
}

void FlightModel::MoveVertically(double dt) {
    const double ground = airport_.elevation + type_.ground_height;
    double wanted_vs = 0;
    switch (vertical) {
    case Vertical::kGround: break;
    case Vertical::kTakeOff:
        if (on_ground_ && speed_ >= type_.rotate_speed) {
            // Lift-off waits until the nose is 1 degree above Alpha(), then starts a 1 degree
            // climb. The airborne pitch is path angle plus Alpha(), so the nose carries on without
            // a jump.
            if (pitch_ >= Alpha() + 1.0) {
                on_ground_ = false;
                vertical_speed_ = speed_ * std::tan(1.0 * kDegree);
            }
        }
        if (!on_ground_) wanted_vs = type_.climb_rate;
        break;
    case Vertical::kClimb:
        // The climb eases off near the target: at 10 m/s it starts slowing 143 m below. With
        // climb_rate left at its initial 0 the aircraft does not climb.
        wanted_vs = std::clamp(0.07 * (target_height - WheelHeight()), -8.0, climb_rate);
        break;
    case Vertical::kGlide: {
        const double slope = std::tan(3.0 * kDegree);
        const double path = ground + Length(aim_point - position_) * slope;
        // The upper limit of 0 forbids climbing to the path. The 28L arrival starts at 366 m where
        // the path is near 447 m, so it flies level until the path comes down to it.
        wanted_vs = std::clamp(-speed_ * slope + 0.15 * (path - height_), -type_.descent_rate, 0.0);
        // Sink fades with height but never to zero, so the wheels do arrive. At 70 m/s it goes
        // from 4.3 m/s at flare height to 0.6 at the ground.
        if (WheelHeight() < type_.flare_height)
            wanted_vs = -(kTouchdownSinkRate + WheelHeight() * speed_ * slope / type_.flare_height);
        break;
    }
    }
    if (on_ground_) {
        vertical_speed_ = 0;
        height_ = ground;
        roll_ = 0;
        const bool rotating = vertical == Vertical::kTakeOff && speed_ >= type_.rotate_speed;
        Pitch(rotating ? kRotationRate : std::clamp(-pitch_ / 0.7, -kDerotationRate, kDerotationRate), dt);
        if (pitch_ < 0) pitch_ = pitch_rate_ = 0;  // on the nose wheel
        return;
    }
    vertical_speed_ = Toward(vertical_speed_, wanted_vs, kVerticalAccel * dt);
    height_ += vertical_speed_ * dt;
    if (height_ <= ground) {
        height_ = ground;
        vertical_speed_ = 0;
        on_ground_ = true;
        // This overwrites the script's mode, so a touch-and-go has to set it again.
        vertical = Vertical::kGround;
    }
    const double wanted_pitch = std::atan2(vertical_speed_, speed_) / kDegree + Alpha();
    Pitch(std::clamp(wanted_pitch - pitch_, -kPitchRate, kPitchRate), dt);
}

// Pitch moves smoothly: its rate changes no faster than the elevator can make it.
void FlightModel::Pitch(double wanted_rate, double dt) {
    pitch_rate_ = Toward(pitch_rate_, wanted_rate, kPitchAccel * dt);
    pitch_ += pitch_rate_ * dt;
}

void FlightModel::MoveParts(double dt) {
    // Fixed gear ignores gear_target, so the arrival script can serve both kinds.
    if (type_.retractable_gear) gear_ = Toward(gear_, gear_target, dt / kGearTravelTime);
    flaps_ = Toward(flaps_, flaps_target, dt / kFlapTravelTime);
    speedbrake_ = Toward(speedbrake_, speedbrake_target, dt / kSpeedbrakeTravelTime);
}

// The pilot's hands: pitch and roll rates need yoke, ground turns need rudder, and a little
// rudder goes with the aileron in the air.
void FlightModel::MoveControls(double dt, double pitch_rate, double roll_rate, double turn_rate) {
    // Aileron and rudder close dt / 0.3 of the gap each step, a lag of about 0.3 s.
    const double follow = dt / 0.3;
    const double elevator = std::clamp(0.25 * pitch_rate, -1.0, 1.0);
    elevator_ = elevator;  // the pitch rate itself is smooth
    const double aileron = std::clamp(0.1 * roll_rate, -1.0, 1.0);
    const double rudder = on_ground_ ? std::clamp(0.06 * turn_rate, -1.0, 1.0) : 0.3 * aileron;
    aileron_ += (aileron - aileron_) * follow;
    rudder_ += (rudder - rudder_) * follow;
}

void FlightModel::Record() {
    const bool airborne = !on_ground_;
    const bool lit = on_runway || airborne;
    samples_.push_back({time_, position_, height_, heading_, pitch_, roll_, gear_, flaps_, speedbrake_, elevator_,
                        aileron_, rudder_, taxiing && on_ground_, lit && WheelHeight() < 914.0, lit});
}

// Projects the position onto the current leg and moves on when its end is passed, never back. The
// last leg has no end, so the distance can exceed the route's length. Taking the maximum keeps
// progress from falling when a corner is cut.
void FlightModel::AdvanceAlongRoute() {
    for (;;) {
        const Vec2 a = route_[segment_], b = route_[segment_ + 1];
        const double length = Length(b - a);
        const Vec2 along = (1.0 / length) * (b - a);
        const double t = (position_.east - a.east) * along.east + (position_.north - a.north) * along.north;
        if (t >= length && segment_ + 2 < route_.size()) {
            ++segment_;
            continue;
        }
        route_distance_ = std::max(route_distance_, cumulative_[segment_] + std::max(0.0, t));
        return;
    }
}

// Beyond its end the route goes on along its last leg.
Vec2 FlightModel::RoutePoint(double distance) const {
    // The wanted distance is never behind the current leg, so the search only goes forward.
    size_t i = segment_;
    while (i + 2 < route_.size() && cumulative_[i + 1] < distance) ++i;
    const Vec2 a = route_[i], b = route_[i + 1];
    return a + ((distance - cumulative_[i]) / Length(b - a)) * (b - a);
}

// Slow for a sharp corner of the route coming up within stopping distance.
double FlightModel::CornerSpeedLimit() const {
    constexpr double kCornerSpeed = 4.0;
    for (size_t i = segment_ + 1; i + 1 < route_.size(); ++i) {
        const double distance = cumulative_[i] - route_distance_;
        if (distance > 80.0) break;
        const double turn = std::abs(AngleBetween(Bearing(route_[i - 1], route_[i]), Bearing(route_[i], route_[i + 1])));
        // Reaches 4 m/s 20 m before the corner: with decel 1 and 60 m to go the limit is sqrt(16 +
        // 80) = 9.8 m/s.
        if (turn > 45.0)
            return std::sqrt(kCornerSpeed * kCornerSpeed + 2.0 * decel * std::max(0.0, distance - 20.0));
    }
    return std::numeric_limits<double>::infinity();
}

// Pitch above the flight path: more at low speed, less with flaps out.
double FlightModel::Alpha() const {
    // The 1 m/s floor avoids dividing by zero at a standstill, where the result is simply clamped.
    const double ratio = type_.approach_speed / std::max(speed_, 1.0);
    return std::clamp(type_.approach_alpha * ratio * ratio + 2.5 * (type_.landing_flaps - flaps_), 1.0, 12.0);
}
