/*
 * Converts between latitude and longitude, an airport's flat east-north plane and the simulator's
 * local axes. Runways are stored in plane coordinates, so points from Runway::At go through
 * Airport::World before RecordingFrame::Local can take them.
 */
#include "airports.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;
}

Vec2 operator+(Vec2 a, Vec2 b) { return {a.east + b.east, a.north + b.north}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.east - b.east, a.north - b.north}; }
Vec2 operator*(double k, Vec2 a) { return {k * a.east, k * a.north}; }
double Length(Vec2 a) { return std::hypot(a.east, a.north); }
Vec2 Direction(double course) { return {std::sin(course * kDegree), std::cos(course * kDegree)}; }

double Bearing(Vec2 a, Vec2 b) {
    // East comes first in atan2, so zero is north and angles grow clockwise. A point due west
    // gives -90, returned as 270; two equal points give 0.
    const double course = std::atan2(b.east - a.east, b.north - a.north) / kDegree;
    return course < 0 ? course + 360.0 : course;
}

Vec2 Runway::At(double along, double right) const {
    // On course 090, right points to 180, which is south.
    return threshold + along * Direction(course) + right * Direction(course + 90.0);
}

Airport::Airport(std::string identifier, double lat, double lon, double elev)
    : id(std::move(identifier)), latitude(lat), longitude(lon), elevation(elev), plane(lat, lon, 0.0) {}

Vec2 Airport::Local(double lat, double lon) const {
    double east, north, up;
    plane.Forward(lat, lon, 0.0, east, north, up);
    return {east, north};
}

// Heights are kept apart from the plane: the point straight below a plane point is meant.
void Airport::World(Vec2 p, double &lat, double &lon) const {
    double height;
    plane.Reverse(p.east, p.north, 0.0, lat, lon, height);
}

Runway Airport::RunwayFrom(double threshold_lat, double threshold_lon, double course, double length) const {
    return {Local(threshold_lat, threshold_lon), course, length};
}

Airport Ksfo() { return {"KSFO", 37.618806, -122.375417, 4.0}; }
Airport Koak() { return {"KOAK", 37.721278, -122.220722, 3.0}; }
Airport Rjtt() { return {"RJTT", 35.552258, 139.779694, 6.0}; }

void RecordingFrame::Local(double lat, double lon, double height, double &x, double &y, double &z) const {
    double east, north, up;
    frame.Forward(lat, lon, height, east, north, up);
    x = east;
    y = up;
    // The local z axis points south, so a point 100 m north gets z = -100.
    z = -north;
}
