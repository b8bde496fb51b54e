// On a sphere of the Earth's mean radius, for the Windows builds: Debian has no MinGW build
// of GeographicLib. Good to a few metres near the reference point.
#include <cmath>
#include <numbers>

#include "frame/local_frame.h"

namespace xpsim {

namespace {

constexpr double kEarthRadius = 6371008.8;
constexpr double kRadians = std::numbers::pi / 180.0;

}  // namespace

struct LocalFrame::Model {};

LocalFrame::LocalFrame(double latitude, double longitude, double elevation)
    : origin_{latitude, longitude, elevation}, model_(nullptr) {}

LocalFrame::~LocalFrame() = default;

WorldPosition LocalFrame::toWorld(const LocalPosition &local) const {
    const double latitude = origin_.latitude + -local.z / kEarthRadius / kRadians;
    const double longitude =
        origin_.longitude + local.x / (kEarthRadius * std::cos(origin_.latitude * kRadians)) / kRadians;
    return {latitude, longitude, local.y + origin_.elevation};
}

LocalPosition LocalFrame::toLocal(const WorldPosition &world) const {
    const double east = (world.longitude - origin_.longitude) * kRadians * kEarthRadius *
                        std::cos(origin_.latitude * kRadians);
    const double north = (world.latitude - origin_.latitude) * kRadians * kEarthRadius;
    return {east, world.elevation - origin_.elevation, -north};
}

}  // namespace xpsim
