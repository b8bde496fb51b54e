/*
 * Reads the simulator's view matrices and window size and projects local points to 2-D window
 * coordinates with them. BindSceneView has to run first, as ReadSceneView answers false while a
 * handle is null. The SceneView it fills then serves ProjectToWindow, which reads no dataref
 * itself.
 */
#include "widgets/scene_view.h"

#include <XPLMDataAccess.h>

#include "playback/datarefs.h"

namespace {

XPLMDataRef world_matrix = nullptr;
XPLMDataRef projection_matrix = nullptr;
XPLMDataRef window_width = nullptr;
XPLMDataRef window_height = nullptr;

// Element 4 * column + row, applied to (x, y, z, w).
void Transform(const float (&m)[16], const double (&in)[4], double (&out)[4]) {
    for (int row = 0; row < 4; ++row) {
        out[row] = 0.0;
        for (int column = 0; column < 4; ++column) out[row] += m[4 * column + row] * in[column];
    }
}

}  // namespace

void BindSceneView() {
    world_matrix = FindDataRefLogged("sim/graphics/view/world_matrix");
    projection_matrix = FindDataRefLogged("sim/graphics/view/projection_matrix_3d");
    window_width = FindDataRefLogged("sim/graphics/view/window_width");
    window_height = FindDataRefLogged("sim/graphics/view/window_height");
}

bool ReadSceneView(SceneView &view) {
    if (!world_matrix || !projection_matrix || !window_width || !window_height) return false;
    // A short read would leave part of the matrix unset, so it counts as a failure.
    if (XPLMGetDatavf(world_matrix, view.world, 0, 16) != 16) return false;
    if (XPLMGetDatavf(projection_matrix, view.projection, 0, 16) != 16) return false;
    view.width = XPLMGetDatai(window_width);
    view.height = XPLMGetDatai(window_height);
    return true;
}

bool ProjectToWindow(const SceneView &view, double x, double y, double z, double &window_x, double &window_y) {
    const double local[4] = {x, y, z, 1.0};
    double eye[4];
    double clip[4];
    Transform(view.world, local, eye);
    Transform(view.projection, eye, clip);
    // At or behind the camera w is 0 or less, and the division would fail or mirror the point.
    if (clip[3] <= 0.0) return false;
    // Maps -1 to 1 onto 0 to the width: with 1000 pixels, 0.5 gives 750. Points beside the view
    // get positions outside the window and still answer true.
    window_x = view.width * (clip[0] / clip[3] * 0.5 + 0.5);
    window_y = view.height * (clip[1] / clip[3] * 0.5 + 0.5);
    return true;
}
