// For the Windows and Mac builds, where Debian has no MinGW or Mac build of GeographicLib: the
// same local Cartesian frame on the WGS 84 ellipsoid, through Earth-centred coordinates,
// computed here.
#include <cmath>
#include <numbers>

#include "frame/local_frame.h"

namespace xpsim {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kEquatorialRadius = 6378137.0;
constexpr double kFlattening = 1.0 / 298.257223563;
constexpr double kEccentricity2 = kFlattening * (2.0 - kFlattening);

struct Centred {
    double x, y, z;
};

Centred FromGeodetic(double latitude, double longitude, double height) {
    const double phi = latitude * kRadians, lambda = longitude * kRadians;
    const double n = kEquatorialRadius / std::sqrt(1.0 - kEccentricity2 * std::sin(phi) * std::sin(phi));
    return {(n + height) * std::cos(phi) * std::cos(lambda), (n + height) * std::cos(phi) * std::sin(lambda),
            (n * (1.0 - kEccentricity2) + height) * std::sin(phi)};
}

// Latitude by fixed-point iteration, which settles to the last bit within a few rounds
// anywhere near the Earth's surface.
WorldPosition ToGeodetic(const Centred &c) {
    const double p = std::hypot(c.x, c.y);
    double phi = std::atan2(c.z, p * (1.0 - kEccentricity2)), height = 0.0;
    for (int round = 0; round < 10; ++round) {
        const double sine = std::sin(phi);
        const double n = kEquatorialRadius / std::sqrt(1.0 - kEccentricity2 * sine * sine);
        height = p * std::cos(phi) + c.z * sine - kEquatorialRadius * std::sqrt(1.0 - kEccentricity2 * sine * sine);
        phi = std::atan2(c.z, p * (1.0 - kEccentricity2 * n / (n + height)));
    }
    return {phi / kRadians, std::atan2(c.y, c.x) / kRadians, height};
}

}  // namespace

// The origin in Earth-centred coordinates and the rows of the rotation to east, north, up.
struct LocalFrame::Model {
    Centred origin;
    double east[3], north[3], up[3];
};

LocalFrame::LocalFrame(double latitude, double longitude, double elevation)
    : origin_{latitude, longitude, elevation}, model_(new Model) {
    const double phi = latitude * kRadians, lambda = longitude * kRadians;
    model_->origin = FromGeodetic(latitude, longitude, elevation);
    const double sp = std::sin(phi), cp = std::cos(phi), sl = std::sin(lambda), cl = std::cos(lambda);
    *model_ = {model_->origin, {-sl, cl, 0.0}, {-sp * cl, -sp * sl, cp}, {cp * cl, cp * sl, sp}};
}

LocalFrame::~LocalFrame() { delete model_; }

WorldPosition LocalFrame::toWorld(const LocalPosition &local) const {
    const double e = local.x, n = -local.z, u = local.y;
    const Model &m = *model_;
    return ToGeodetic({m.origin.x + m.east[0] * e + m.north[0] * n + m.up[0] * u,
                       m.origin.y + m.east[1] * e + m.north[1] * n + m.up[1] * u,
                       m.origin.z + m.east[2] * e + m.north[2] * n + m.up[2] * u});
}

LocalPosition LocalFrame::toLocal(const WorldPosition &world) const {
    const Centred c = FromGeodetic(world.latitude, world.longitude, world.elevation);
    const Model &m = *model_;
    const double d[3] = {c.x - m.origin.x, c.y - m.origin.y, c.z - m.origin.z};
    auto dot = [&](const double (&row)[3]) { return row[0] * d[0] + row[1] * d[1] + row[2] * d[2]; };
    return {dot(m.east), dot(m.up), -dot(m.north)};
}

}  // namespace xpsim
