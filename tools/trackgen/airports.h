// The demo airports: reference points as the demo's airport database has them, and runways
// with approximate thresholds and true courses.
#pragma once
#include <GeographicLib/LocalCartesian.hpp>

#include <string>

// Metres east and north in an airport's tangent plane, origin at its reference point.
struct Vec2 {
    double east = 0, north = 0;
};

Vec2 operator+(Vec2 a, Vec2 b);
Vec2 operator-(Vec2 a, Vec2 b);
Vec2 operator*(double k, Vec2 a);
double Length(Vec2 a);
// Unit vector of a true course in degrees.
Vec2 Direction(double course);
// True course in degrees (0 to 360) from a to b.
double Bearing(Vec2 a, Vec2 b);

struct Runway {
    Vec2 threshold;
    double course;  // true, degrees
    double length;  // metres
    // A point along metres past the threshold and right metres right of the centreline.
    Vec2 At(double along, double right) const;
};

struct Airport {
    std::string id;
    double latitude, longitude, elevation;  // degrees, metres
    GeographicLib::LocalCartesian plane;

    Airport(std::string identifier, double lat, double lon, double elev);
    Vec2 Local(double lat, double lon) const;
    void World(Vec2 p, double &lat, double &lon) const;
    Runway RunwayFrom(double threshold_lat, double threshold_lon, double course, double length) const;
};

Airport Ksfo();
Airport Koak();
Airport Rjtt();

// The local frame the flights were recorded in: the scenery origin near where they flew.
struct RecordingFrame {
    GeographicLib::LocalCartesian frame;
    RecordingFrame(double lat, double lon) : frame(lat, lon, 0.0) {}
    void Local(double lat, double lon, double height, double &x, double &y, double &z) const;
};
