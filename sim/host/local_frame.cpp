// The simulator's local frame: around the configured reference point at start, around the
// point the origin last moved to after that.
#include "host/local_frame.h"

#include <XPLMGraphics.h>

#include <memory>
#include <optional>

#include "frame/local_frame.h"
#include "host/host.h"

namespace xpsim::local_frame {
namespace {

// Both conversions go through current(), which asks wanted() for the origin and rebuilds its one
// cached frame only when latitude, longitude or elevation differ. moveOrigin() and reset() just
// set or clear this value, so a move takes effect at the next conversion. Local coordinates worked
// out before a move no longer fit after it.
std::optional<WorldPosition> moved;

WorldPosition wanted() {
    const HostConfig &c = config();
    // A stored move wins over config(), which is read at every call until then.
    if (moved) return *moved;
    return {c.referenceLatitude, c.referenceLongitude, c.referenceElevation};
}

}  // namespace

// Rebuilt whenever the origin in use changes.
const LocalFrame &current() {
    static std::unique_ptr<LocalFrame> frame;
    const WorldPosition origin = wanted();
    if (!frame || frame->origin().latitude != origin.latitude || frame->origin().longitude != origin.longitude ||
        frame->origin().elevation != origin.elevation)
        frame = std::make_unique<LocalFrame>(origin.latitude, origin.longitude, origin.elevation);
    // A later call that finds another origin destroys this frame, so the reference must not be
    // kept across moveOrigin() or reset().
    return *frame;
}

void moveOrigin(double latitude, double longitude) { moved = WorldPosition{latitude, longitude, config().referenceElevation}; }

void reset() { moved.reset(); }

}  // namespace xpsim::local_frame

void XPLMWorldToLocal(double inLatitude, double inLongitude, double inAltitude, double *outX,
                      double *outY, double *outZ) {
    const xpsim::LocalPosition local = xpsim::local_frame::current().toLocal({inLatitude, inLongitude, inAltitude});
    if (outX) *outX = local.x;
    if (outY) *outY = local.y;
    if (outZ) *outZ = local.z;
}

void XPLMLocalToWorld(double inX, double inY, double inZ, double *outLatitude,
                      double *outLongitude, double *outAltitude) {
    const xpsim::WorldPosition world = xpsim::local_frame::current().toWorld({inX, inY, inZ});
    if (outLatitude) *outLatitude = world.latitude;
    if (outLongitude) *outLongitude = world.longitude;
    if (outAltitude) *outAltitude = world.elevation;
}
