// On the WGS 84 ellipsoid, through GeographicLib's local Cartesian frame (east, north, up).
#include <GeographicLib/LocalCartesian.hpp>

#include "frame/local_frame.h"

namespace xpsim {

// Converts between geographic coordinates and the local frame by handing both directions to one
// LocalCartesian, fixed at the origin given to the constructor.
struct LocalFrame::Model {
    GeographicLib::LocalCartesian cartesian;
};

LocalFrame::LocalFrame(double latitude, double longitude, double elevation)
    : origin_{latitude, longitude, elevation},
      model_(new Model{GeographicLib::LocalCartesian(latitude, longitude, elevation)}) {}

LocalFrame::~LocalFrame() { delete model_; }

WorldPosition LocalFrame::toWorld(const LocalPosition &local) const {
    WorldPosition world;
    // The library counts east, north, up, while the local frame has y up and z pointing south: 100
    // m north of the origin is z = -100, so north is passed as -z.
    model_->cartesian.Reverse(local.x, -local.z, local.y, world.latitude, world.longitude, world.elevation);
    return world;
}

LocalPosition LocalFrame::toLocal(const WorldPosition &world) const {
    double east, north, up;
    model_->cartesian.Forward(world.latitude, world.longitude, world.elevation, east, north, up);
    return {east, up, -north};
}

}  // namespace xpsim
