// The simulator's local frame around the configured reference point.
#include <XPLMGraphics.h>

#include <memory>

#include "frame/local_frame.h"
#include "host/host.h"

namespace {

// Rebuilt whenever the configured reference point changes.
const xpsim::LocalFrame &frame() {
    // Null until the first conversion, then replaced when one of the three reference values
    // differs. A reference returned earlier dangles after that, so use it at once and do not keep
    // it.
    static std::unique_ptr<xpsim::LocalFrame> current;
    const xpsim::HostConfig &c = xpsim::config();
    // The null test has to come first, as the comparisons after it dereference the pointer.
    if (!current || current->origin().latitude != c.referenceLatitude ||
        current->origin().longitude != c.referenceLongitude ||
        current->origin().elevation != c.referenceElevation) {
        current = std::make_unique<xpsim::LocalFrame>(c.referenceLatitude, c.referenceLongitude,
                                                      c.referenceElevation);
    }
    return *current;
}

}  // namespace

// An output may be null and is then skipped, so a caller can ask for a single axis.
void XPLMWorldToLocal(double inLatitude, double inLongitude, double inAltitude, double *outX,
                      double *outY, double *outZ) {
    const xpsim::LocalPosition local = frame().toLocal({inLatitude, inLongitude, inAltitude});
    if (outX) *outX = local.x;
    if (outY) *outY = local.y;
    if (outZ) *outZ = local.z;
}

// Undoes XPLMWorldToLocal while the reference point stays the same; local coordinates kept across
// a change of it name another place.
void XPLMLocalToWorld(double inX, double inY, double inZ, double *outLatitude,
                      double *outLongitude, double *outAltitude) {
    const xpsim::WorldPosition world = frame().toWorld({inX, inY, inZ});
    if (outLatitude) *outLatitude = world.latitude;
    if (outLongitude) *outLongitude = world.longitude;
    if (outAltitude) *outAltitude = world.elevation;
}
