// The SDK's named features, switched on per plug-in.
#pragma once

namespace xpsim::features {

// Every plug-in's features back to off.
void reset();

}  // namespace xpsim::features
