/*
 * Runs a frame from start to end: it publishes the view, clears the screen, goes through the 3-D
 * phases and then the 2-D ones, calling the plug-ins' callbacks around the simulator's own
 * drawing. Without a context the same callbacks run in the same order and only the OpenGL work is
 * left out. The graphics state is reset before each group of callbacks and each piece of own
 * drawing, because a plug-in may leave any state behind. Init comes before the first frame, and
 * shutdown allows a new init.
 */
#include "render/render.h"

#include <XPLMDisplay.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/datarefs.h"
#include "host/display.h"
#include "host/host.h"
#include "render/context.h"
#include "render/gl.h"
#include "render/gl_state.h"
#include "render/instances.h"
#include "render/scene.h"
#include "render/textures.h"
#include "render/view.h"

namespace xpsim::render {
namespace {

// Set even when no context could be made, so that repeated calls to init give the first answer
// without trying again.
bool initialised = false;
bool haveContext = false;
Camera theCamera;

// The 3-D phases in the simulator's order, and what the simulator draws in each.
enum class Own { nothing, terrain, airplanes };
struct ScenePhase {
    XPLMDrawingPhase phase;
    Own own;
};
// The table's order is the drawing order: terrain has to come before the airplanes, as it writes
// no depth and would paint over them.
constexpr ScenePhase kScenePhases[] = {
    {xplm_Phase_FirstScene, Own::nothing}, {xplm_Phase_Terrain, Own::terrain},
    {xplm_Phase_Airports, Own::nothing},   {xplm_Phase_Vectors, Own::nothing},
    {xplm_Phase_Objects, Own::nothing},    {xplm_Phase_Airplanes, Own::airplanes},
    {xplm_Phase_LastScene, Own::nothing},
};
constexpr XPLMDrawingPhase kCockpitPhases[] = {xplm_Phase_FirstCockpit, xplm_Phase_Panel,
                                               xplm_Phase_Gauges, xplm_Phase_Window,
                                               xplm_Phase_LastCockpit};

void drawOwn(Own own, const view::Matrices &matrices) {
    if (own == Own::terrain) scene::drawTerrain(matrices);
    if (own == Own::airplanes) scene::drawAirplanes(matrices);
}

// The modern back end draws the scene without calling the legacy phases at all; the depth
// phase runs under both.
void drawScene(const view::Matrices &matrices) {
    auto reset = [&] {
        if (haveContext) state::reset(matrices.projection, matrices.modelview, true);
    };
    const bool legacyPhases = !usingModernDriver();
    for (const ScenePhase &p : kScenePhases) {
        reset();
        // A 0 from the callbacks before a phase suppresses the simulator's own drawing in it; the
        // callbacks after it still run. Under the modern driver they are not called and the
        // simulator draws regardless.
        const bool simulatorDraws = !legacyPhases || display::callDrawCallbacks(p.phase, 1) != 0;
        reset();
        if (simulatorDraws && haveContext) drawOwn(p.own, matrices);
        reset();
        if (legacyPhases) display::callDrawCallbacks(p.phase, 0);
    }
    for (int before : {1, 0}) {
        reset();
        display::callDrawCallbacks(xplm_Phase_Modern3D, before);
    }
}

// What a plug-in needs to place 2-D drawing over the scene, as single-precision matrices.
void publishView(const view::Matrices &matrices) {
    static const std::string world = "sim/graphics/view/world_matrix";
    static const std::string projection = "sim/graphics/view/projection_matrix_3d";
    // Elements keep the order in which glLoadMatrixd takes them, so the translation of the world
    // matrix is at 12 to 14.
    for (int i = 0; i < 16; ++i) {
        datarefs::set(world, matrices.modelview[i], i);
        datarefs::set(projection, matrices.projection[i], i);
    }
}

void drawCockpit() {
    const view::Matrix ortho = view::screenOrtho();
    const view::Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    auto reset = [&] {
        if (haveContext) state::reset(ortho, identity, false);
    };
    for (XPLMDrawingPhase phase : kCockpitPhases) {
        reset();
        display::callDrawCallbacks(phase, 1);
        // Windows come between the two callback rounds of their phase, whatever the first round
        // answered.
        if (phase == xplm_Phase_Window) {
            reset();
            display::drawWindows();
        }
        reset();
        display::callDrawCallbacks(phase, 0);
    }
}

}  // namespace

bool init(bool useOpenGL) {
    if (initialised) return haveContext;
    initialised = true;
    // Stays as the reason when useOpenGL is false, since create is then not called.
    std::string reason = "switched off";
    haveContext = useOpenGL && context::create(reason);
    if (haveContext)
        textures::create();
    else
        std::fprintf(stderr, "xpsim: no OpenGL context: %s; rendering skipped\n", reason.c_str());
    return haveContext;
}

bool available() { return haveContext; }

void drawFrame() {
    const view::Matrices matrices = view::current();
    publishView(matrices);
    if (haveContext) {
        // Must come before the clear, which acts on the bound framebuffer and leaves depth alone
        // while depth writes are off.
        state::reset(matrices.projection, matrices.modelview, true);
        scene::clear(matrices);
    }
    drawScene(matrices);
    drawCockpit();
}

Image::Pixel Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    // Rows are stored top first, so y is flipped: in a 4 by 3 image, (1, 0) is in the last row, at
    // (2 * 4 + 1) * 3 = 27.
    const size_t offset = (size_t(height - 1 - y) * width + x) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

bool capture(Image &image) {
    // Drawn even without a context, so the callbacks run; the image is then left as it was.
    drawFrame();
    if (!haveContext) return false;
    image.width = display::kScreenWidth;
    image.height = display::kScreenHeight;
    image.rgb.assign(size_t(image.width) * image.height * 3, 0);
    glFinish();
    std::vector<unsigned char> bottomUp(image.rgb.size());
    // The last callbacks may have left another framebuffer bound, and the pixels would be read
    // from that.
    context::bindScreen();
    // Plug-ins' pixel-store settings are put back after the read, which needs rows without
    // padding.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    glPopClientAttrib();
    const size_t row = size_t(image.width) * 3;
    // OpenGL hands over the bottom row first, while Image keeps the top row first.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.begin() + y * row, row, image.rgb.begin() + (image.height - 1 - y) * row);
    return true;
}

Camera &camera() { return theCamera; }

// Uses the camera as it is now, which may differ from that of the last frame drawn.
bool projectToScreen(double x, double y, double z, double &screenX, double &screenY) {
    const view::Matrices matrices = view::current();
    return view::project(matrices.projection, matrices.modelview, {x, y, z}, screenX, screenY);
}

void shutdown() {
    if (haveContext) {
        // Textures go before the context, since deleting them needs it current.
        instances::forgetTextures();
        textures::destroy();
        context::destroy();
    }
    haveContext = false;
    initialised = false;
}

}  // namespace xpsim::render
