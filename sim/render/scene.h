// The simulator's own drawing: sky, ground and aircraft.
#pragma once
#include "render/view.h"

namespace xpsim::render::scene {

// The sky grades from the zenith to the horizon; distant ground fades into the horizon's colour.
constexpr float kZenith[3] = {0.32f, 0.54f, 0.86f};
constexpr float kHorizon[3] = {0.74f, 0.83f, 0.93f};

void clear(const view::Matrices &view);
// The ground and its grid around the point the camera looks at.
void drawTerrain(const view::Matrices &view);
// The user's aircraft and the multiplayer aircraft at their datarefs, and the object instances.
void drawAirplanes(const view::Matrices &view);

}  // namespace xpsim::render::scene
