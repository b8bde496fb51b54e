// The screen: a 3-D view of the aircraft, the plug-ins' drawing and the windows, into pixels.
#pragma once
#include <string>

namespace xpsim::render {

// Tries to get an offscreen OpenGL context; without one, prints one line and answers false,
// and every frame still calls the drawing callbacks, without pixels.
bool init();
bool available();
// One frame: scene, the plug-ins' 3-D phases, then the 2-D windows.
void drawFrame();
// Draws a frame and writes it as a PNG; false when there are no pixels or the file fails.
bool screenshot(const std::string &path);

struct Camera {
    double x = 0, y = 150, z = 600;        // local metres
    double targetX = 0, targetY = 0, targetZ = 0;
    double fieldOfViewDegrees = 60;
};
Camera &camera();

void shutdown();

}  // namespace xpsim::render
