// The fixed-function state the simulator sets, and the sane state each part of a frame starts
// from whatever a plug-in left behind.
#pragma once
#include "render/view.h"

namespace xpsim::render::state {

constexpr int kTextureUnits = 4;

void setGraphicsState(bool fog, int textureUnits, bool lighting, bool alphaTesting,
                      bool alphaBlending, bool depthTesting, bool depthWriting);
// The screen's framebuffer, the given matrices, no program, no texture, lighting, fog, alpha
// test or blending, depth test and writes as asked, white, one-pixel lines, filled polygons.
void reset(const view::Matrix &projection, const view::Matrix &modelview, bool depth);

}  // namespace xpsim::render::state
