// The aircraft the simulator flies and the plug-in that may hold them (internal to the host).
#pragma once

namespace xpsim::planes {

void reset();  // default models, AI on, nobody holding the planes, all aircraft active

}  // namespace xpsim::planes
