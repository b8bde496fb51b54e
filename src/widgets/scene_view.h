// The simulator's current 3-D view, read from its view datarefs, for placing 2-D drawing over
// the scene.
#pragma once

struct SceneView {
    float world[16];       // modelview, column-major
    float projection[16];
    int width, height;     // of the 2-D drawing space
};

// Looks the view datarefs up; a missing one is logged and leaves ReadSceneView false.
void BindSceneView();
// The view of this frame; false when a dataref is missing.
bool ReadSceneView(SceneView &view);
// The 2-D position of a local point (metres); false when it lies behind the camera.
bool ProjectToWindow(const SceneView &view, double x, double y, double z, double &window_x, double &window_y);
