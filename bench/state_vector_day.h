// An hour of a global state-vector file as the archive publishes it, generated: rows every
// 10 s of every aircraft in time order, a few hundred of them arriving at and departing from
// one airport, all the others far away.
#pragma once
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace bench_support {

struct DayInput {
    double latitude = 37.618806, longitude = -122.375417, elevation = 4.0;  // the airport
    double start = 1780300800.0;  // 2026-06-01T08:00:00Z
    long rows = 10'000'000;
    int flights = 300;
};

// Writes the CSV; false when it cannot be written.
inline bool WriteDayInput(const std::string &path, const DayInput &input) {
    constexpr double kStep = 10.0, kHour = 3600.0, kMetresPerDegree = 111195.0;
    const double east_metres = kMetresPerDegree * std::cos(input.latitude * M_PI / 180.0);
    std::mt19937 random(21);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    // A flight in the area: waypoints (east, north metres from the airport, altitude, speed).
    struct Point {
        double east, north, altitude, speed;
        bool ground;
    };
    struct Flight {
        double start;
        std::vector<Point> path;
        std::vector<Point> fixes;  // every 10 s
    };
    auto runway = [](double course, double along) {
        return Point{along * std::sin(course * M_PI / 180.0), along * std::cos(course * M_PI / 180.0), 0, 0, true};
    };
    std::vector<Flight> flights(static_cast<size_t>(input.flights));
    for (size_t i = 0; i < flights.size(); ++i) {
        Flight &f = flights[i];
        f.start = input.start + unit(random) * (kHour - 1500.0);
        const double bearing = unit(random) * 2 * M_PI, edge = 52000.0;
        const Point far{edge * std::sin(bearing), edge * std::cos(bearing), 3000.0 + 2000.0 * unit(random), 200, false};
        if (i % 2 == 0) {
            // Arrival on runway 28: to a point 15 km out on the centreline, down the glide path,
            // the roll-out and a taxi to the gate.
            const Point final_fix = runway(104.0, 15000.0), threshold = runway(104.0, 1500.0);
            f.path = {far,
                      {final_fix.east, final_fix.north, 800, 80, false},
                      {threshold.east, threshold.north, 10, 70, false},
                      {threshold.east, threshold.north, 0, 70, true}};
            const Point stop = runway(284.0, 600.0);
            f.path.push_back({stop.east, stop.north, 0, 12, true});
            f.path.push_back({stop.east + 300, stop.north + 500, 0, 8, true});
            f.path.push_back({stop.east + 300, stop.north + 500, 0, 0, true});
        } else {
            // Departure on runway 01 from the gate, turning out to its bearing.
            const Point gate{200, -400, 0, 0, true}, hold = runway(194.0, 1200.0), lift = runway(14.0, 800.0);
            f.path = {gate, {gate.east, gate.north, 0, 8, true}, {hold.east, hold.north, 0, 8, true},
                      {hold.east, hold.north, 0, 75, true}, {lift.east, lift.north, 0, 80, true},
                      {lift.east + 1500, lift.north + 6000, 900, 120, false}, far};
        }
        // Along the path at the waypoints' speeds, a fix every 10 s.
        Point at = f.path.front();
        f.fixes.push_back(at);
        for (size_t leg = 1; leg < f.path.size();) {
            double step = std::max(at.speed, 4.0) * kStep;
            for (; leg < f.path.size(); ++leg) {
                const Point &to = f.path[leg];
                const double left = std::hypot(to.east - at.east, to.north - at.north);
                if (left > step) {
                    const double k = step / left;
                    at.east += (to.east - at.east) * k, at.north += (to.north - at.north) * k;
                    at.altitude += (to.altitude - at.altitude) * k, at.speed += (to.speed - at.speed) * k;
                    at.ground = at.ground && to.ground;
                    break;
                }
                step -= left;
                at = to;
            }
            f.fixes.push_back(at);
        }
        if (i % 2 == 0)
            for (int k = 0; k < 18; ++k) f.fixes.push_back(f.fixes.back());  // standing at the gate
    }

    FILE *out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    std::fputs("time,icao24,lat,lon,velocity,heading,vertrate,callsign,onground,alert,spi,squawk,baroaltitude,"
               "geoaltitude,lastposupdate,lastcontact\n", out);
    const long steps = static_cast<long>(kHour / kStep);
    long area_rows = 0;
    for (const Flight &f : flights) area_rows += static_cast<long>(f.fixes.size());
    const long far_aircraft = std::max(1L, (input.rows - area_rows) / steps);
    std::vector<double> far_lat(static_cast<size_t>(far_aircraft)), far_lon(far_lat.size());
    for (size_t a = 0; a < far_lat.size(); ++a) {
        far_lat[a] = -50.0 + 110.0 * unit(random);
        far_lon[a] = -180.0 + 360.0 * unit(random);
        if (std::abs(far_lat[a] - input.latitude) < 3.0 && std::abs(far_lon[a] - input.longitude) < 4.0) far_lon[a] += 10.0;
    }
    char line[256];
    for (long step = 0; step < steps; ++step) {
        const double time = input.start + static_cast<double>(step) * kStep;
        for (size_t i = 0; i < flights.size(); ++i) {
            const Flight &f = flights[i];
            const long k = std::lround((time - f.start) / kStep);
            if (k < 0 || k >= static_cast<long>(f.fixes.size()) || f.start > time) continue;
            const size_t n = static_cast<size_t>(k);
            const Point &p = f.fixes[n];
            const Point &q = f.fixes[std::min(n + 1, f.fixes.size() - 1)];
            // The course flown into the fix where none leads on from it.
            const Point &from = q.east == p.east && q.north == p.north && n > 0 ? f.fixes[n - 1] : p;
            const Point &to = &from == &p ? q : p;
            const double course = std::fmod(std::atan2(to.east - from.east, to.north - from.north) * 180.0 / M_PI + 360.0, 360.0);
            const double altitude = input.elevation + p.altitude;
            std::snprintf(line, sizeof line, "%.0f,a%05zx,%.5f,%.5f,%.2f,%.2f,%.2f,FLT%zu  ,%s,false,false,1200,%.2f,%.2f,%.3f,%.3f\n",
                          time, i, input.latitude + p.north / kMetresPerDegree, input.longitude + p.east / east_metres,
                          p.speed, course, (q.altitude - p.altitude) / kStep, i, p.ground ? "true" : "false",
                          altitude - 30.0, altitude, time - 0.4, time - 0.1);
            std::fputs(line, out);
        }
        for (size_t a = 0; a < far_lat.size(); ++a) {
            const double lat = far_lat[a] + 0.02 * static_cast<double>(step), lon = far_lon[a];
            std::snprintf(line, sizeof line, "%.0f,%06zx,%.5f,%.5f,231.50,87.20,0.00,XYZ%zu  ,false,false,false,2000,10972.80,11049.00,%.3f,%.3f\n",
                          time, 0x400000 + a, lat, lon, a, time - 0.4, time - 0.1);
            std::fputs(line, out);
        }
    }
    return std::fclose(out) == 0;
}

}  // namespace bench_support
