/*
 * Sets the fixed-function OpenGL state, either the seven switches a caller names or, through
 * reset(), a full known starting point built on those switches. Both act on the current context
 * and keep no copy of the state.
 */
#include "render/gl_state.h"

#include "render/context.h"
#include "render/gl.h"

namespace xpsim::render::state {
namespace {

void enable(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

}  // namespace

void setGraphicsState(bool fog, int textureUnits, bool lighting, bool alphaTesting,
                      bool alphaBlending, bool depthTesting, bool depthWriting) {
    enable(GL_FOG, fog);
    // With textureUnits 2, units 0 and 1 are switched on, 2 and 3 off; 0 or less switches all off.
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        enable(GL_TEXTURE_2D, unit < textureUnits);
    }
    // Later texture calls go to the active unit, so unit 0 is left selected.
    glActiveTexture(GL_TEXTURE0);
    enable(GL_LIGHTING, lighting);
    enable(GL_ALPHA_TEST, alphaTesting);
    enable(GL_BLEND, alphaBlending);
    enable(GL_DEPTH_TEST, depthTesting);
    // OpenGL writes no depth while the depth test is off, whatever this mask says.
    glDepthMask(depthWriting ? GL_TRUE : GL_FALSE);
}

void reset(const view::Matrix &projection, const view::Matrix &modelview, bool depth) {
    context::bindScreen();
    glUseProgram(0);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(modelview.data());
    setGraphicsState(false, 0, false, false, false, depth, depth);
    // Alpha testing and blending are off here, but setGraphicsState() only flips the switches, so
    // these functions apply once a plug-in turns them on.
    glAlphaFunc(GL_GREATER, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_LINE_STIPPLE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glLineWidth(1);
    glPointSize(1);
    glColor4f(1, 1, 1, 1);
}

}  // namespace xpsim::render::state
