// A generated day around KSFO: flights on straight lines at steady speeds, each at an
// altitude of its own, so that a test knows where every flight is at any second. The day file
// and its tracks as vld day writes them.
#pragma once
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "plugin_test_support.h"

namespace generated_day {

using test_support::WriteTrackFile;
namespace fs = std::filesystem;

inline constexpr double kAirportLatitude = 37.618806, kAirportLongitude = -122.375417;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;

struct GeneratedFlight {
    std::string track, callsign;
    unsigned icao24;
    double start;  // seconds after midnight
    double duration;
    double latitude, longitude, elevation;  // at the start; elevation in metres
    double north_speed, east_speed;         // degrees a second

    bool ActiveAt(double time_of_day) const {
        const double elapsed = std::fmod(time_of_day - start + 86400.0, 86400.0);
        return elapsed <= duration;
    }
    // The world position at the time of day; the flight must be active.
    void At(double time_of_day, double &lat, double &lon) const {
        const double elapsed = std::fmod(time_of_day - start + 86400.0, 86400.0);
        lat = latitude + north_speed * elapsed;
        lon = longitude + east_speed * elapsed;
    }
};

// Flight i starts `spacing` seconds after flight i - 1 from a point on a ring around the
// airport and flies across it; `count` flights from `first` seconds after midnight.
inline std::vector<GeneratedFlight> GenerateFlights(int count, double first, double spacing, double duration) {
    std::vector<GeneratedFlight> flights;
    for (int i = 0; i < count; ++i) {
        GeneratedFlight f;
        char name[64];
        std::snprintf(name, sizeof name, "KSFO_20260601_%03d.vld", i);
        f.track = name;
        std::snprintf(name, sizeof name, "TST%03d", i);
        f.callsign = name;
        f.icao24 = 0xa00000u + static_cast<unsigned>(i);
        f.start = std::fmod(first + spacing * i, 86400.0);
        f.duration = duration * (1.0 + 0.04 * (i % 3));
        const double bearing = i * 2.399963;  // the golden angle spreads the starts round the ring
        const double ring = 0.08 + 0.01 * (i % 4);
        f.latitude = kAirportLatitude + ring * std::cos(bearing);
        f.longitude = kAirportLongitude + ring * std::sin(bearing) / std::cos(kAirportLatitude * kRadiansPerDegree);
        f.elevation = 300.0 + 40.0 * i;
        // Across the airport, past it by a third of the ring.
        f.north_speed = (kAirportLatitude - f.latitude) * 1.33 / f.duration;
        f.east_speed = (kAirportLongitude - f.longitude) * 1.33 / f.duration;
        flights.push_back(f);
    }
    return flights;
}

inline std::string DayTime(double seconds_of_day) {
    const long tenths = std::max(0L, std::lround(seconds_of_day * 10.0));
    const long day = tenths / 864000;
    const long rest = tenths % 864000;
    char text[96];
    std::snprintf(text, sizeof text, "2026-06-%02ldT%02ld:%02ld:%02ld.%ldZ", 1 + day, rest / 36000, rest / 600 % 60,
                  rest / 10 % 60, rest % 10);
    return text;
}

// The tracks, ten records a second, and the day file naming them.
inline void WriteDay(const fs::path &folder, const std::string &day_name, const std::vector<GeneratedFlight> &flights) {
    std::ofstream day(folder / day_name, std::ios::binary);
    day << "volantra-day\t1\nairport\tKSFO\t37.618806\t-122.375417\t4.2\ndate\t2026-06-01\n";
    for (const GeneratedFlight &f : flights) {
        const int records = static_cast<int>(std::lround(f.duration * 10.0)) + 1;
        std::vector<FrameRecord> track(static_cast<size_t>(records));
        for (int k = 0; k < records; ++k) {
            FrameRecord &r = track[static_cast<size_t>(k)];
            r = FrameRecord{};
            r.elapsed_time = static_cast<float>(k / 10.0);
            r.latitude = f.latitude + f.north_speed * k / 10.0;
            r.longitude = f.longitude + f.east_speed * k / 10.0;
            r.altitude = f.elevation * 3.28;
            r.heading = 90.0f;
            r.flaps = 0.5f;
            r.nav_lights = 1;
        }
        WriteTrackFile(folder / f.track, 3, track);
        const double end = f.start + (records - 1) / 10.0;
        double last_lat, last_lon;
        f.At(std::fmod(end, 86400.0), last_lat, last_lon);
        char line[512];
        std::snprintf(line, sizeof line, "flight\t%s\t%06x\t%s\tB738\tTST\tN1\t%s\t%s\t%.6f\t%.6f\t%.6f\t%.6f\tarrival\t\n",
                      f.track.c_str(), f.icao24, f.callsign.c_str(), DayTime(f.start).c_str(), DayTime(end).c_str(), f.latitude,
                      f.longitude, last_lat, last_lon);
        day << line;
    }
}

}  // namespace generated_day
