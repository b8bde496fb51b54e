// The simulator's own drawing: sky, ground and aircraft.
#pragma once
#include "render/view.h"

namespace xpsim::render::scene {

constexpr float kSky[3] = {0.55f, 0.73f, 0.92f};

void clear();
// The ground and its grid around the point the camera looks at.
void drawTerrain(const view::Matrices &view);
// The user's aircraft and the multiplayer aircraft at their datarefs.
void drawAirplanes(const view::Matrices &view);

}  // namespace xpsim::render::scene
