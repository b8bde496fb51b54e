// The screen: a 3-D view of the aircraft, the plug-ins' drawing and the windows, into pixels.
#pragma once
#include <string>
#include <vector>

namespace xpsim::render {

// Tries to get an offscreen OpenGL context; without one (or with useOpenGL false), prints one
// line and answers false, and every frame still calls the drawing callbacks, without pixels.
// Call it before the modules start: they may build display lists and textures in their start.
bool init(bool useOpenGL = true);
bool available();
// One frame: the scene with the plug-ins' legacy 3-D phases (0 to 30, each before and after;
// never under the modern back end) and the depth phase (31), then the 2-D phases (35 to 55)
// with the windows drawn inside the window phase (50). The view datarefs hold the frame's
// camera before the first callback.
void drawFrame();

// A picture of the screen, rows top first, three bytes (red, green, blue) a pixel.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    struct Pixel {
        int r, g, b;
    };
    // At screen coordinates: origin bottom-left, as window geometry is given.
    Pixel at(int x, int y) const;
};
// Draws a frame and reads it back; false without pixels.
bool capture(Image &image);
// Draws a frame and writes it as a PNG; false when there are no pixels or the file fails.
bool screenshot(const std::string &path);
bool readPng(const std::string &path, Image &image);

// The 3-D view. With followUser, the position and the target are offsets from the user's
// aircraft, so the camera stays with it.
struct Camera {
    double x = 0, y = 150, z = 600;        // local metres
    double targetX = 0, targetY = 0, targetZ = 0;
    double fieldOfViewDegrees = 60;
    bool followUser = false;
};
Camera &camera();

// Where a local point (metres) lands on the screen with the current camera, in pixels from
// the bottom-left; false when it lies behind the camera.
bool projectToScreen(double x, double y, double z, double &screenX, double &screenY);

// Aircraft are drawn 30 m in span, larger when far away so that each stays at least this many
// pixels wide on the screen.
constexpr double kAircraftSpanMetres = 30;
constexpr double kAircraftMinimumSpanPixels = 48;

void shutdown();

}  // namespace xpsim::render
