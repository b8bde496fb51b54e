// A frame of day traffic: which flights are active at the time of day, which of them are the
// nearest and get an aircraft, and where each stands at exactly that time.
#include <XPLMDataAccess.h>
#include <XPLMPlanes.h>

#include <algorithm>
#include <cmath>

#include "config/log.h"
#include "config/plugin_state.h"
#include "playback/datarefs.h"
#include "playback/day_traffic.h"
#include "playback/day_traffic_state.h"
#include "playback/instance_output.h"
#include "playback/interpolation.h"
#include "playback/record_position.h"
#include "platform/files.h"
#include "tracks/track_file.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMetresPerDegreeLatitude = 111132.954;
constexpr double kMetresPerDegreeLongitude = 111319.491;
constexpr double kRadiansPerDegree = 0.017453292519943295;

XPLMDataRef zulu_time = nullptr;
XPLMDataRef user_elevation = nullptr;

struct UserPoint {
    double latitude, longitude, elevation, longitude_scale;
};

// Reads the track into a buffer of the pool. A track that can no longer be read as it was
// is logged and left out of the day.
bool LoadDayFlight(DayFlightState &flight) {
    if (day_traffic.free_buffers.empty()) return false;
    // Checked as a regular file when the day was loaded; opened without building a path object.
    FILE *file = OpenFile(flight.track_path.c_str(), "rb");
    FileHeader header{};
    int32_t count = 0;
    const int32_t buffer = day_traffic.free_buffers.back();
    FrameRecords &records = day_traffic.buffers[buffer];
    bool read = file != nullptr && ReadHeaderAndCount(file, kRecordSize, header, count) == TrackFileStatus::kRead &&
                header.file_version == 3 && count >= 1 && static_cast<size_t>(count) <= records.capacity();
    if (read) {
        records.resize(static_cast<size_t>(count));
        read = ReadRecords(file, kRecordSize, records.data(), records.size());
    }
    if (file != nullptr) std::fclose(file);
    if (!read) {
        records.clear();
        LogFormatted(1, "Day Track Refused :: %s", flight.track_path.c_str());
        flight.usable = false;
        return false;
    }
    day_traffic.free_buffers.pop_back();
    flight.buffer = buffer;
    flight.earlier = flight.later = 0;
    flight.local_positions = LocalPositionCache{};
    return true;
}

// The two records enclosing the flight's elapsed seconds: from one frame to the next mostly
// the same two or the next, else found by halving.
void FindRecords(DayFlightState &flight, const FrameRecords &records, double elapsed) {
    const auto last = static_cast<int32_t>(records.size()) - 1;
    const auto encloses = [&](int32_t earlier) {
        return earlier < last && records[earlier].elapsed_time <= elapsed && elapsed < records[earlier + 1].elapsed_time;
    };
    int32_t earlier = flight.earlier;
    if (!encloses(earlier) && !encloses(++earlier)) {
        const auto later = std::upper_bound(records.begin(), records.end(), elapsed,
                                            [](double e, const FrameRecord &r) { return e < r.elapsed_time; });
        earlier = static_cast<int32_t>(later - records.begin()) - 1;
    }
    // Before the first record or from the last on, the record itself.
    flight.earlier = std::clamp(earlier, 0, last);
    flight.later = earlier >= 0 && earlier < last ? earlier + 1 : flight.earlier;
}

// Where the flight stands at its elapsed seconds, and how far from the user.
void Locate(DayFlightState &flight, double elapsed, const UserPoint &user) {
    const FrameRecords &records = day_traffic.buffers[flight.buffer];
    FindRecords(flight, records, elapsed);
    const FrameRecord &a = records[flight.earlier], &b = records[flight.later];
    const double span = double{b.elapsed_time} - a.elapsed_time;
    flight.fraction = span > 0.0 ? std::clamp((elapsed - a.elapsed_time) / span, 0.0, 1.0) : 0.0;
    const double latitude = a.latitude + (b.latitude - a.latitude) * flight.fraction;
    const double longitude = a.longitude + (b.longitude - a.longitude) * flight.fraction;
    flight.altitude = a.altitude + (b.altitude - a.altitude) * flight.fraction;
    const double north = (latitude - user.latitude) * kMetresPerDegreeLatitude;
    const double east = (longitude - user.longitude) * user.longitude_scale;
    const double up = flight.altitude / kFeetPerMetre - user.elevation;
    flight.distance = std::sqrt(north * north + east * east + up * up);
}

// Active flights in and out of the pool, each located at the time of day. Flights that ended
// give their buffers back before new ones take them: after a jump many do both at once.
void FollowTimeOfDay(double time_of_day, const UserPoint &user) {
    day_traffic.active_flights = 0;
    day_traffic.candidates.clear();
    for (size_t f = 0; f < day_traffic.flights.size(); ++f) {
        DayFlightState &flight = day_traffic.flights[f];
        const DayFlight &info = day_traffic.day.flights[f];
        // Both within the day: past midnight a flight's elapsed time goes on from the day before.
        flight.elapsed = time_of_day - info.start_of_day;
        if (flight.elapsed < 0.0) flight.elapsed += kSecondsPerDay;
        flight.active = flight.usable && flight.elapsed <= info.duration;
        if (!flight.active && flight.buffer >= 0) UnloadDayFlight(flight);
    }
    for (size_t f = 0; f < day_traffic.flights.size(); ++f) {
        DayFlightState &flight = day_traffic.flights[f];
        if (!flight.active) continue;
        if (flight.buffer < 0 && !LoadDayFlight(flight)) {
            flight.active = false;
            continue;
        }
        ++day_traffic.active_flights;
        Locate(flight, flight.elapsed, user);
        // A flight that has an aircraft ranks nearer by the margin it keeps it with.
        const double rank =
            flight.aircraft > 0 ? flight.distance * (1.0 - kDayHoldShare) - kDayHoldMetres : flight.distance;
        day_traffic.candidates.push_back({rank, static_cast<int32_t>(f)});
    }
}

void SetModel(int32_t aircraft, const DayFlightState &flight) {
    if (flight.model_path.empty() || day_traffic.model_on_aircraft[aircraft] == &flight.model_path) return;
    day_traffic.model_on_aircraft[aircraft] = &flight.model_path;
    XPLMSetAircraftModel(aircraft, flight.model_path.c_str());
}

void Seat(DayFlightState &flight, int32_t flight_index, int32_t aircraft) {
    if (flight.aircraft > 0) day_traffic.flight_on_aircraft[flight.aircraft] = -1;
    flight.aircraft = aircraft;
    day_traffic.flight_on_aircraft[aircraft] = flight_index;
    day_traffic.last_output[aircraft] = OutputValues{};
    SetModel(aircraft, flight);
}

// The nearest flights fly aircraft 1 to n: a flight keeps its aircraft while it is among
// them and its number is within n; the others take the numbers left free.
void ShareAircraft(int32_t aircraft_available) {
    std::vector<DayCandidate> &candidates = day_traffic.candidates;
    const auto shown = static_cast<int32_t>(std::min<size_t>(candidates.size(), static_cast<size_t>(aircraft_available)));
    if (static_cast<size_t>(shown) < candidates.size())
        std::nth_element(candidates.begin(), candidates.begin() + shown, candidates.end(),
                         [](const DayCandidate &a, const DayCandidate &b) { return a.rank < b.rank; });
    const uint32_t now = ++day_traffic.frame_number;
    for (int32_t c = 0; c < shown; ++c) day_traffic.flights[candidates[c].flight].chosen_at = now;
    for (int32_t a = 1; a < kMaxAircraft; ++a) {
        const int32_t f = day_traffic.flight_on_aircraft[a];
        if (f < 0) continue;
        DayFlightState &flight = day_traffic.flights[f];
        if (flight.chosen_at != now || a > shown) {
            flight.aircraft = 0;
            day_traffic.flight_on_aircraft[a] = -1;
        }
    }
    int32_t free_aircraft = 1;
    for (int32_t c = 0; c < shown; ++c) {
        DayFlightState &flight = day_traffic.flights[candidates[c].flight];
        if (flight.aircraft > 0) continue;
        while (day_traffic.flight_on_aircraft[free_aircraft] >= 0) ++free_aircraft;
        Seat(flight, candidates[c].flight, free_aircraft);
    }
    day_traffic.aircraft_shown = shown;
    if (day_traffic.active_count_set != shown + 1) {
        day_traffic.active_count_set = shown + 1;
        XPLMSetActiveAircraftCount(shown + 1);
    }
}

void PlaceAircraft(int32_t aircraft) {
    DayFlightState &flight = day_traffic.flights[day_traffic.flight_on_aircraft[aircraft]];
    const FrameRecords &records = day_traffic.buffers[flight.buffer];
    const FrameRecord &a = records[flight.earlier], &b = records[flight.later];
    const LocalPoint from = RecordLocalPosition(a, 3, flight.local_positions);
    const LocalPoint to = RecordLocalPosition(b, 3, flight.local_positions);
    InterpolateFrame(a, b, flight.fraction, from, to, true, day_traffic.frames[aircraft]);
    OutputFrameToAircraft(aircraft, day_traffic.frames[aircraft], day_traffic.last_output[aircraft]);
}

// Every active flight within the radius has an instance, numbered by its records' buffer, and
// none beyond it; the models are assigned and removed here, beside the placements.
void ShareInstances() {
    int32_t shown = 0;
    for (const DayCandidate &candidate : day_traffic.candidates) {
        DayFlightState &flight = day_traffic.flights[candidate.flight];
        const bool within_radius = flight.distance <= kDayInstanceRadiusMetres;
        if (within_radius && flight.aircraft == 0) {
            const DayFlight &info = day_traffic.day.flights[candidate.flight];
            flight.aircraft = kFirstFreeInstanceAircraft + flight.buffer;
            AssignInstanceModel(flight.aircraft, info.type_code.c_str(), info.operator_code.c_str(), "",
                                info.callsign.c_str(), info.icao24);
        } else if (!within_radius && flight.aircraft > 0) {
            RemoveInstanceAircraft(flight.aircraft);
            flight.aircraft = 0;
        }
        if (flight.aircraft > 0) ++shown;
    }
    day_traffic.aircraft_shown = shown;
    // No multiplayer aircraft flies while the instances do.
    if (day_traffic.active_count_set != 1) {
        day_traffic.active_count_set = 1;
        XPLMSetActiveAircraftCount(1);
    }
}

// The frame at the time of day, placed by its world position.
void PlaceInstances() {
    CurrentFrame frame{};
    for (const DayCandidate &candidate : day_traffic.candidates) {
        const DayFlightState &flight = day_traffic.flights[candidate.flight];
        if (flight.aircraft == 0) continue;
        const FrameRecords &records = day_traffic.buffers[flight.buffer];
        InterpolateFrame(records[flight.earlier], records[flight.later], flight.fraction, {}, {}, true, frame);
        PlaceInstanceAircraftAt(flight.aircraft, frame.latitude, frame.longitude, frame.altitude / kFeetPerMetre,
                                InstancePoseOf(frame));
    }
}

}  // namespace

void BindDayTraffic() {
    // Extrapolation logs the time of day when the simulator lacks it.
    zulu_time = XPLMFindDataRef("sim/time/zulu_time_sec");
    user_elevation = FindDataRefLogged("sim/flightmodel/position/elevation");
}

void DayTrafficFrame() {
    if (!day_traffic.running || zulu_time == nullptr) return;
    const double time_of_day = std::fmod(std::fmod(double{XPLMGetDataf(zulu_time)}, kSecondsPerDay) + kSecondsPerDay,
                                         kSecondsPerDay);
    day_traffic.time_of_day = time_of_day;
    UserPoint user{};
    if (user_latitude != nullptr && user_longitude != nullptr) {
        user.latitude = XPLMGetDatad(user_latitude);
        user.longitude = XPLMGetDatad(user_longitude);
    }
    if (user_elevation != nullptr) user.elevation = XPLMGetDatad(user_elevation);
    user.longitude_scale = kMetresPerDegreeLongitude * std::cos(user.latitude * kRadiansPerDegree);
    FollowTimeOfDay(time_of_day, user);
    if (day_traffic.instances) {
        ShareInstances();
        PlaceInstances();
        return;
    }
    // Aircraft from slot_count on have no datarefs bound.
    ShareAircraft(std::min({CountAircraftBounded(), slot_count, kMaxAircraft}) - 1);
    for (int32_t a = 1; a <= day_traffic.aircraft_shown; ++a) PlaceAircraft(a);
}

int32_t NearestActiveFlights(int32_t *flights, int32_t capacity) {
    if (!day_traffic.running) return 0;
    // The nearest so far in order, each further one put in its place.
    const auto distance = [](int32_t f) { return day_traffic.flights[static_cast<size_t>(f)].distance; };
    int32_t count = 0;
    for (const DayCandidate &candidate : day_traffic.candidates) {
        int32_t at = count < capacity ? count++ : capacity;
        while (at > 0 && distance(flights[at - 1]) > distance(candidate.flight)) {
            if (at < capacity) flights[at] = flights[at - 1];
            --at;
        }
        if (at < capacity) flights[at] = candidate.flight;
    }
    return count;
}
