// The simulator's local frame around the reference point: x east, y up, z south, in metres.
#include <XPLMGraphics.h>

#include <GeographicLib/LocalCartesian.hpp>

#include "host/host.h"

namespace {

// Rebuilt whenever the configured reference point changes.
const GeographicLib::LocalCartesian &frame() {
    static GeographicLib::LocalCartesian cartesian;
    static double latitude = 0, longitude = 0, elevation = 0;
    static bool built = false;
    const xpsim::HostConfig &c = xpsim::config();
    if (!built || c.referenceLatitude != latitude || c.referenceLongitude != longitude ||
        c.referenceElevation != elevation) {
        latitude = c.referenceLatitude;
        longitude = c.referenceLongitude;
        elevation = c.referenceElevation;
        cartesian.Reset(latitude, longitude, elevation);
        built = true;
    }
    return cartesian;
}

}  // namespace

void XPLMWorldToLocal(double inLatitude, double inLongitude, double inAltitude, double *outX,
                      double *outY, double *outZ) {
    double east, north, up;
    frame().Forward(inLatitude, inLongitude, inAltitude, east, north, up);
    if (outX) *outX = east;
    if (outY) *outY = up;
    if (outZ) *outZ = -north;
}

void XPLMLocalToWorld(double inX, double inY, double inZ, double *outLatitude,
                      double *outLongitude, double *outAltitude) {
    double latitude, longitude, altitude;
    frame().Reverse(inX, -inZ, inY, latitude, longitude, altitude);
    if (outLatitude) *outLatitude = latitude;
    if (outLongitude) *outLongitude = longitude;
    if (outAltitude) *outAltitude = altitude;
}
