// The object instances plug-ins place, drawn with the simulator's own aircraft.
#pragma once
#include "render/view.h"

namespace xpsim::render::instances {

// Every placed instance at its position, the levels of detail of its distance from the eye,
// its animations at the values it carries; under the current lighting.
void draw(const view::Matrices &view);
// Gives back the textures read for the objects (before the context goes).
void forgetTextures();

}  // namespace xpsim::render::instances
