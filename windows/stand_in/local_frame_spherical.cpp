// The local frame of the Windows stand-in (x east, y up, z south, in metres around the
// reference point) on a sphere of the Earth's mean radius: GeographicLib has no Windows
// build here. Good to a few metres near the reference point, which is all the Windows load
// test asks of it; the Linux stand-in keeps the ellipsoid.
#include <XPLMGraphics.h>

#include <cmath>
#include <numbers>

#include "host/host.h"

namespace {

constexpr double kEarthRadius = 6371008.8;
constexpr double kRadians = std::numbers::pi / 180.0;

}  // namespace

void XPLMWorldToLocal(double inLatitude, double inLongitude, double inAltitude, double *outX,
                      double *outY, double *outZ) {
    const xpsim::HostConfig &c = xpsim::config();
    const double east = (inLongitude - c.referenceLongitude) * kRadians * kEarthRadius *
                        std::cos(c.referenceLatitude * kRadians);
    const double north = (inLatitude - c.referenceLatitude) * kRadians * kEarthRadius;
    if (outX) *outX = east;
    if (outY) *outY = inAltitude - c.referenceElevation;
    if (outZ) *outZ = -north;
}

void XPLMLocalToWorld(double inX, double inY, double inZ, double *outLatitude,
                      double *outLongitude, double *outAltitude) {
    const xpsim::HostConfig &c = xpsim::config();
    const double latitude = c.referenceLatitude + -inZ / kEarthRadius / kRadians;
    const double longitude = c.referenceLongitude +
                             inX / (kEarthRadius * std::cos(c.referenceLatitude * kRadians)) / kRadians;
    if (outLatitude) *outLatitude = latitude;
    if (outLongitude) *outLongitude = longitude;
    if (outAltitude) *outAltitude = inY + c.referenceElevation;
}
