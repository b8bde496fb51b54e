// The few simulator services the engine's track code calls, provided by the tool itself:
// the local frame is the stand-in's, around the origin the user names.
#pragma once
#include "cli.h"

namespace vld {

// The frame XPLMLocalToWorld works in from now on.
void UseLocalFrame(const Origin &origin);

}  // namespace vld
