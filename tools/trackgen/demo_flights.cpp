/*
 * Turns fixed flight scripts into the recorded samples of the demo flights at three airports. Each
 * script takes or lays out a route in runway coordinates, builds a FlightModel on it, then
 * alternates between setting the model's targets and running it until a height, speed, distance or
 * time is reached. Targets stay in force until overwritten, so a later phase relies on what
 * earlier ones left set, and each condition has to be reachable with the targets before it. The
 * airport functions supply runways, aircraft types and script numbers, and FlyDemoFlights gathers
 * their results in a fixed order.
 */
#include "demo_flights.h"

#include <utility>

namespace {

constexpr double kKnot = 0.514444;
constexpr double kFoot = 0.3048;
constexpr double kBrakingDecel = 1.5;
constexpr double kExitSpeed = 25 * kKnot;  // high-speed turn-offs
constexpr double kTaxiDecel = 1.0;

// The airport functions fill this struct and Arrival by position, so reordering the fields
// silently changes what their numbers mean.
struct Departure {
    Runway runway;
    double climb_height;          // of the wheels above the airport, m
    std::vector<Vec2> after_runway;  // the departure route once past the runway end
    // Counted from the first sample, so it includes the taxi onto the runway and the hold before
    // the take-off roll.
    double duration;              // s
};

// From a holding point left of the runway: line up, hold, take off, clean up, climb out.
std::vector<Sample> FlyDeparture(const AircraftType &type, const Airport &airport, double frame_rate,
                                 const Departure &d) {
    const Runway &r = d.runway;
    // Points are metres along the runway and metres to its right, so -95 lies left of the
    // centreline. The start heading of course + 90 then faces the runway.
    std::vector<Vec2> route = {r.At(30, -95), r.At(30, -40), r.At(75, 0), r.At(r.length, 0)};
    route.insert(route.end(), d.after_runway.begin(), d.after_runway.end());
    FlightModel f(type, airport, frame_rate, route, {r.At(30, -95), r.course + 90.0});
    // Route distance of the line-up position, 45 m beyond the third point: 55 + 60.2 + 45 is about
    // 160 m, which puts the aircraft about 120 m along the runway.
    const double lined_up = Length(route[1] - route[0]) + Length(route[2] - route[1]) + 45.0;

    f.taxiing = true;
    f.flaps_target = type.takeoff_flaps;
    f.RunFor(4.0);
    f.target_speed = type.taxi_speed * 0.6;
    f.accel = 0.6;
    f.decel = kTaxiDecel;
    f.stop_at = lined_up;
    // The first leg ends 40 m from the centreline; from there the aircraft counts as on the runway
    // and shows its strobes and landing lights.
    f.RunUntil([&] { return f.RouteDistance() > Length(route[1] - route[0]); });
    f.on_runway = true;
    // Both tests are needed: Stopped() alone would also hold for a halt elsewhere, and distance
    // alone would hold while still rolling. The 1 m margin accepts a stop slightly short of the
    // mark.
    f.RunUntil([&] { return f.RouteDistance() > lined_up - 1.0 && f.Stopped(); });
    f.taxiing = false;
    f.RunFor(8.0);

    // The line-up stop has to be lifted before the take-off, or the model would still be told to
    // stand there.
    f.stop_at = std::numeric_limits<double>::infinity();
    f.vertical = Vertical::kTakeOff;
    f.target_speed = type.climb_speed;
    f.accel = type.takeoff_accel;
    f.RunUntil([&] { return f.WheelHeight() > 10.0; });
    f.gear_target = 0;
    f.RunUntil([&] { return f.WheelHeight() > 1000 * kFoot; });
    f.vertical = Vertical::kClimb;
    f.target_height = d.climb_height;
    f.climb_rate = type.climb_rate;
    f.target_speed = type.cruise_speed;
    f.accel = 0.8;
    // The flaps come in 15 knots, about 7.7 m/s, above climb speed, so a type's cruise speed has
    // to exceed its climb speed by more than that for this phase to end.
    f.RunUntil([&] { return f.Speed() > type.climb_speed + 15 * kKnot; });
    f.flaps_target = 0;
    f.RunUntil([&] { return f.Time() >= d.duration; });
    return f.Samples();
}

struct Arrival {
    Runway runway;
    Vec2 start;                   // where the recording begins, before the final
    double start_height;          // of the wheels above the airport, m
    double intercept;             // metres before the threshold where the final begins
    double exit_along;            // the turn-off, metres past the threshold
    double exit_side;             // +1 right, -1 left
};

// Down the glide path, flare, roll out with spoilers and brakes, turn off and stop clear.
std::vector<Sample> FlyArrival(const AircraftType &type, const Airport &airport, double frame_rate, const Arrival &a) {
    const Runway &r = a.runway;
    // The first leg joins the extended centreline at the intercept, the next two follow it to the
    // turn-off, and the last two leave the runway and end 200 m to its side.
    const std::vector<Vec2> route = {a.start,
                                     r.At(-a.intercept, 0),
                                     r.At(0, 0),
                                     r.At(a.exit_along, 0),
                                     r.At(a.exit_along + 160, a.exit_side * 100),
                                     r.At(a.exit_along + 200, a.exit_side * 200)};
    const Vec2 threshold = r.At(0, 0);
    // The aircraft starts already flying, pointed along the first leg and 10 knots faster than the
    // first target speed, so it begins by slowing down.
    FlightModel f(type, airport, frame_rate, route,
                  {a.start, Bearing(a.start, route[1]), a.start_height, type.approach_speed + 30 * kKnot});
    f.vertical = Vertical::kGlide;
    // The glide path meets the ground 300 m past the threshold, so the aircraft crosses the
    // threshold with height in hand for the flare.
    f.aim_point = r.At(300, 0);
    f.on_runway = true;
    f.gear_target = 0;
    f.flaps_target = type.approach_flaps;
    f.decel = 0.6;
    f.target_speed = type.approach_speed + 20 * kKnot;
    f.RunUntil([&] { return f.DistanceTo(threshold) < 8500.0; });
    f.gear_target = 1;
    f.RunUntil([&] { return f.DistanceTo(threshold) < 6000.0; });
    f.flaps_target = type.landing_flaps;
    f.target_speed = type.approach_speed;
    f.RunUntil([&] { return f.WheelHeight() < type.flare_height; });
    f.target_speed = type.approach_speed - 8 * kKnot;
    f.RunUntil([&] { return f.OnGround(); });

    f.speedbrake_target = 1;
    f.decel = kBrakingDecel;
    f.target_speed = kExitSpeed;
    // Set after touchdown, this makes the end of the turn-off the stopping point; the target speed
    // alone would keep the aircraft rolling at kExitSpeed.
    f.stop_at = f.RouteLength();
    // Route distance of the turn-off. For the 28L arrival the legs are about 2828 m to the
    // intercept and 6000 m to the threshold, plus 2300 m along the runway, so the phase ends after
    // about 11128 m.
    f.RunUntil([&] { return f.RouteDistance() > Length(route[1] - route[0]) + Length(route[2] - route[1]) + a.exit_along; });
    f.speedbrake_target = 0;
    f.flaps_target = 0;
    f.RunUntil([&] { return f.DistanceTo(r.At(a.exit_along + 200, 0)) > 110.0; });
    f.on_runway = false;
    f.taxiing = true;
    // Braking from kExitSpeed, 12.9 m/s, at 1.0 m/s2 takes about 83 m, and the two turn-off legs
    // are about 189 m and 108 m long.
    f.decel = kTaxiDecel;
    f.RunUntil([&] { return f.Stopped(); });
    f.RunFor(5.0);
    return f.Samples();
}

// A closed right-hand circuit with a touch-and-go, from mid downwind back to mid downwind,
// so that a looping slot flies it without a jump.
std::vector<Sample> FlyCircuit(const AircraftType &type, const Airport &airport, double frame_rate, const Runway &r) {
    constexpr double kWidth = 900, kBase = -1100, kUpwind = 2300, kStart = 800;
    const double pattern_height = 1000 * kFoot;
    // The first and last points are the same, which closes the circuit; the legs of 1900, 900,
    // 3400, 900 and 1500 m add up to 8600 m.
    const std::vector<Vec2> route = {r.At(kStart, kWidth),  r.At(kBase, kWidth),    r.At(kBase, 0),
                                     r.At(kUpwind, 0),      r.At(kUpwind, kWidth),  r.At(kStart, kWidth)};
    FlightModel f(type, airport, frame_rate, route,
                  {route[0], r.course + 180.0, pattern_height, type.cruise_speed});
    f.vertical = Vertical::kClimb;
    f.target_height = pattern_height;
    f.climb_rate = type.climb_rate;
    // The route starts 800 m past the threshold and runs back towards it, so after 800 m the
    // aircraft is abeam the threshold and begins its descent.
    f.RunUntil([&] { return f.RouteDistance() > kStart; });
    f.flaps_target = type.approach_flaps;
    f.target_speed = type.approach_speed + 10 * kKnot;
    f.decel = 0.5;
    f.vertical = Vertical::kGlide;
    f.aim_point = r.At(200, 0);
    // 800 + 1100 + 900 = 2800 m is the end of the base leg, where the route turns onto the final.
    f.RunUntil([&] { return f.RouteDistance() > kStart - kBase + kWidth; });
    f.flaps_target = type.landing_flaps;
    f.target_speed = type.approach_speed;
    f.on_runway = true;
    f.RunUntil([&] { return f.OnGround(); });

    f.flaps_target = type.takeoff_flaps;
    f.RunFor(3.0);
    f.vertical = Vertical::kTakeOff;
    f.target_speed = type.climb_speed;
    f.accel = type.takeoff_accel;
    f.RunUntil([&] { return f.WheelHeight() > 60.0; });
    f.on_runway = false;
    // target_height and climb_rate still hold the values set on the first downwind leg, so this
    // climbs back to the same pattern height.
    f.vertical = Vertical::kClimb;
    f.RunUntil([&] { return f.WheelHeight() > pattern_height - 60.0; });
    f.target_speed = type.cruise_speed;
    f.accel = 0.5;
    // Ends within half a frame's travel of the starting point at cruise speed. At 10 frames a
    // second and 50 m/s, for example, a frame covers 5 m, so the run ends at the first sample past
    // 8597.5 m; the jump back to the first sample then stays small.
    f.RunUntil([&] { return f.RouteDistance() >= f.RouteLength() - 0.5 * type.cruise_speed / frame_rate; });
    return f.Samples();
}

// From a parking position along the taxiways to a holding point, where it stops and waits.
std::vector<Sample> FlyTaxi(const AircraftType &type, const Airport &airport, double frame_rate,
                            const std::vector<Vec2> &route) {
    // The start heading comes from the first two points, so a route needs at least two, and they
    // must differ.
    FlightModel f(type, airport, frame_rate, route, {route[0], Bearing(route[0], route[1])});
    f.taxiing = true;
    f.RunFor(6.0);
    f.flaps_target = type.takeoff_flaps;
    f.target_speed = type.taxi_speed;
    f.accel = 0.5;
    f.decel = kTaxiDecel;
    f.stop_at = f.RouteLength();
    f.RunUntil([&] { return f.RouteDistance() > f.RouteLength() - 1.0 && f.Stopped(); });
    f.RunFor(10.0);
    return f.Samples();
}

// The scenery origin near San Francisco, where the bay's flights were recorded.
RecordingFrame BayRecording() { return {37.6188, -122.375}; }

// Recorded in the same frame as Oakland's flights, so the tracks of both airports share one
// origin.
AirportFlights SanFrancisco(double fps) {
    AirportFlights result{Ksfo(), BayRecording(), {}};
    // Refers into result, so the models fly against the very airport that is returned with the
    // flights.
    const Airport &a = result.airport;
    const Runway r01r = a.RunwayFrom(37.606329, -122.381089, 27.6, 2637);
    const Runway r01l = a.RunwayFrom(37.607897, -122.382739, 27.6, 2332);
    const Runway r28l = a.RunwayFrom(37.611712, -122.358349, 297.6, 3469);
    const Runway r28r = a.RunwayFrom(37.613534, -122.357141, 297.6, 3618);

    const Vec2 turn = r01r.At(r01r.length + 2500, 0);
    // The order of these entries is the slot order in the airport's set: this departure takes slot
    // 1, and moving an entry renumbers the slots.
    result.flights.push_back({"KSFO_01R_departure.vld", &kNarrowbody,
                              FlyDeparture(kNarrowbody, a, fps, {r01r, 5000 * kFoot, {turn, turn + 6000 * Direction(100)}, 170})});
    result.flights.push_back({"KSFO_28L_arrival.vld", &kWidebody,
                              FlyArrival(kWidebody, a, fps, {r28l, r28l.At(-8000, -2000), 1200 * kFoot, 6000, 2300, -1})});
    result.flights.push_back({"KSFO_28R_arrival.vld", &kBusinessJet,
                              FlyArrival(kBusinessJet, a, fps, {r28r, r28r.At(-7500, 3000), 1200 * kFoot, 5500, 1500, 1})});
    // The legs measure 220, 940 and 85 m, so the aircraft stops after about 1245 m, 95 m left of
    // the centreline and clear of the runway.
    result.flights.push_back({"KSFO_taxi_to_01L.vld", &kRegionalJet,
                              FlyTaxi(kRegionalJet, a, fps, {r01l.At(1000, -400), r01l.At(1000, -180), r01l.At(60, -180), r01l.At(60, -95)})});
    return result;
}

AirportFlights Oakland(double fps) {
    AirportFlights result{Koak(), BayRecording(), {}};
    const Airport &a = result.airport;
    const Runway r30 = a.RunwayFrom(37.701000, -122.205000, 308.0, 3206);
    const Runway r28r = a.RunwayFrom(37.728800, -122.205200, 287.8, 1894);

    const Vec2 turn = r30.At(r30.length + 3000, 0);
    result.flights.push_back({"KOAK_30_departure.vld", &kFreighter,
                              FlyDeparture(kFreighter, a, fps, {r30, 4000 * kFoot, {turn, turn + 6000 * Direction(0)}, 175})});
    result.flights.push_back({"KOAK_30_arrival.vld", &kTurboprop,
                              FlyArrival(kTurboprop, a, fps, {r30, r30.At(-8000, -2500), 1200 * kFoot, 6000, 1500, 1})});
    result.flights.push_back({"KOAK_28R_circuit.vld", &kTrainer, FlyCircuit(kTrainer, a, fps, r28r)});
    result.flights.push_back({"KOAK_taxi_to_28R.vld", &kLightTwin,
                              FlyTaxi(kLightTwin, a, fps, {r28r.At(900, -300), r28r.At(900, -120), r28r.At(40, -120), r28r.At(40, -75)})});
    return result;
}

// Far from the bay, recorded in a frame of its own: an arrival on 34L, a departure from 34R
// turning east over the bay, a taxi to 34L.
AirportFlights Tokyo(double fps) {
    // The second member is this airport's own recording origin, in place of the one the two bay
    // airports use.
    AirportFlights result{Rjtt(), {35.55, 139.78}, {}};
    const Airport &a = result.airport;
    const Runway r34l = a.RunwayFrom(35.536300, 139.786600, 337.0, 3000);
    const Runway r34r = a.RunwayFrom(35.541000, 139.803500, 337.0, 3360);

    result.flights.push_back({"RJTT_34L_arrival.vld", &kLongHaul,
                              FlyArrival(kLongHaul, a, fps, {r34l, r34l.At(-8000, -2500), 1200 * kFoot, 6000, 2400, 1})});
    const Vec2 turn = r34r.At(r34r.length + 2500, 0);
    result.flights.push_back({"RJTT_34R_departure.vld", &kShortHaul,
                              FlyDeparture(kShortHaul, a, fps, {r34r, 5000 * kFoot, {turn, turn + 6000 * Direction(70)}, 170})});
    result.flights.push_back({"RJTT_taxi_to_34L.vld", &kCommuter,
                              FlyTaxi(kCommuter, a, fps, {r34l.At(900, 400), r34l.At(900, 180), r34l.At(60, 180), r34l.At(60, 95)})});
    return result;
}

}  // namespace

// The order matters to main, which names the first airport's set as the default in the settings
// file.
std::vector<AirportFlights> FlyDemoFlights(double frame_rate) {
    std::vector<AirportFlights> result;
    result.push_back(SanFrancisco(frame_rate));
    result.push_back(Oakland(frame_rate));
    result.push_back(Tokyo(frame_rate));
    return result;
}
