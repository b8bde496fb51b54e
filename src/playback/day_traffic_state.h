// What a running day holds, shared by its loading (day_traffic.cpp) and its frames
// (day_traffic_frame.cpp). Everything is sized when the day is loaded: a frame allocates nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "playback/datarefs.h"
#include "playback/frame.h"
#include "playback/local_position_cache.h"
#include "tracks/day_file.h"
#include "tracks/frame_records.h"

struct DayFlightState {
    std::string track_path;
    std::string model_path;  // full path, empty when no model file was found
    int32_t record_count = 0;
    bool usable = false;
    // The records while the flight is active: a buffer of the pool, -1 when not loaded.
    int32_t buffer = -1;
    int32_t aircraft = 0;  // 0: none; a multiplayer or an instance aircraft
    bool active = false;
    double elapsed = 0.0;  // seconds since its start at the time of day, wrapping at midnight
    uint32_t chosen_at = 0;  // the frame number it was last chosen for an aircraft
    // Where the flight stands at the last frame.
    int32_t earlier = 0, later = 0;
    double fraction = 0.0;
    double distance = 0.0, altitude = 0.0;
    LocalPositionCache local_positions{};
};

struct DayCandidate {
    double rank;
    int32_t flight;
};

struct DayTraffic {
    bool running = false;
    // Drawn as instances (numbered from the first free one by the flight's buffer), chosen at start.
    bool instances = false;
    std::string file_name;
    DayFileData day;
    std::vector<DayFlightState> flights;
    // Records of the active flights: as many buffers as flights are ever active at once, each
    // as long as the longest track.
    std::vector<FrameRecords> buffers;
    std::vector<int32_t> free_buffers;
    std::vector<DayCandidate> candidates;
    int32_t flight_on_aircraft[kMaxAircraft];
    // The model last set on each aircraft by the day, to set it only when it changes.
    const std::string *model_on_aircraft[kMaxAircraft];
    CurrentFrame frames[kMaxAircraft];
    OutputValues last_output[kMaxAircraft];
    uint32_t frame_number = 0;
    double time_of_day = 0.0;
    int32_t active_flights = 0, aircraft_shown = 0, active_count_set = -1;
};

extern DayTraffic day_traffic;

// Gives the flight's records back to the pool and takes its aircraft away.
void UnloadDayFlight(DayFlightState &flight);
