// The local frame in use, whose origin follows the user as the simulator's does.
#pragma once
#include "frame/local_frame.h"

namespace xpsim::local_frame {

// What XPLMWorldToLocal and XPLMLocalToWorld use now: the configured reference point until
// the origin first moves.
const LocalFrame &current();
// The origin at a new point, at the configured reference elevation.
void moveOrigin(double latitude, double longitude);
// Back to the configured reference point (a new run).
void reset();

}  // namespace xpsim::local_frame
