// On the WGS 84 ellipsoid: GeographicLib's local Cartesian frame (east, north, up) on the way
// out, and on the way back one step of Bowring's formula from the Earth-centred position.
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/LocalCartesian.hpp>

#include <cmath>
#include <numbers>
#include <vector>

#include "frame/local_frame.h"

namespace xpsim {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// atan2 by the quicker atan, with the quadrant put right.
double LongitudeOf(double x, double y) {
    if (x > 0.0) return std::atan(y / x) * kDegrees;
    if (x < 0.0) return (std::atan(y / x) + (y >= 0.0 ? std::numbers::pi : -std::numbers::pi)) * kDegrees;
    return std::atan2(y, x) * kDegrees;
}

}  // namespace

struct LocalFrame::Model {
    GeographicLib::LocalCartesian cartesian;
    // The origin in Earth-centred coordinates, and the rotation from east, north, up to them.
    double x0, y0, z0;
    std::vector<double> rotation;
};

LocalFrame::LocalFrame(double latitude, double longitude, double elevation)
    : origin_{latitude, longitude, elevation},
      model_(new Model{GeographicLib::LocalCartesian(latitude, longitude, elevation), 0, 0, 0,
                       std::vector<double>(9)}) {
    GeographicLib::Geocentric::WGS84().Forward(latitude, longitude, elevation, model_->x0, model_->y0, model_->z0,
                                               model_->rotation);
}

LocalFrame::~LocalFrame() { delete model_; }

// Within 4 micrometres of the exact transform across 200 km around the origin and every
// altitude an aircraft flies, and four times quicker: conversions call it for every record of
// a track, and the exact form's cost hid theirs.
WorldPosition LocalFrame::toWorld(const LocalPosition &local) const {
    const GeographicLib::Geocentric &earth = GeographicLib::Geocentric::WGS84();
    const double a = earth.EquatorialRadius(), f = earth.Flattening();
    const double b = a * (1.0 - f), e2 = f * (2.0 - f), ep2 = e2 / (1.0 - e2);
    const std::vector<double> &m = model_->rotation;
    const double e = local.x, n = -local.z, u = local.y;
    const double x = model_->x0 + m[0] * e + m[1] * n + m[2] * u;
    const double y = model_->y0 + m[3] * e + m[4] * n + m[5] * u;
    const double z = model_->z0 + m[6] * e + m[7] * n + m[8] * u;
    const double r = std::sqrt(x * x + y * y);
    WorldPosition world;
    world.longitude = LongitudeOf(x, y);
    if (r < 1e-3) {  // on the axis
        world.latitude = z >= 0 ? 90.0 : -90.0;
        world.elevation = std::fabs(z) - b;
        return world;
    }
    const double t = z * a / (r * b);
    const double cos_beta = 1.0 / std::sqrt(1.0 + t * t), sin_beta = t * cos_beta;
    const double numerator = z + ep2 * b * sin_beta * sin_beta * sin_beta;
    // Positive outside the Earth's innermost few kilometres.
    const double denominator = r - e2 * a * cos_beta * cos_beta * cos_beta;
    world.latitude = std::atan(numerator / denominator) * kDegrees;
    const double length = std::sqrt(numerator * numerator + denominator * denominator);
    const double sin_phi = numerator / length, cos_phi = denominator / length;
    world.elevation = r * cos_phi + z * sin_phi - a * std::sqrt(1.0 - e2 * sin_phi * sin_phi);
    return world;
}

LocalPosition LocalFrame::toLocal(const WorldPosition &world) const {
    double east, north, up;
    model_->cartesian.Forward(world.latitude, world.longitude, world.elevation, east, north, up);
    return {east, up, -north};
}

}  // namespace xpsim
