// The camera's matrices (column-major, as OpenGL takes them) and the user aircraft's place.
#pragma once
#include <array>

namespace xpsim::render::view {

using Matrix = std::array<double, 16>;
struct Point {
    double x, y, z;
};

struct Matrices {
    Matrix projection;
    Matrix modelview;
    Point eye;
    Point target;
};
// The 3-D view of the current camera and user aircraft position.
Matrices current();
// Screen pixels, origin bottom-left: the 2-D phases and the windows.
Matrix screenOrtho();

// Window coordinates of a point through the matrices and the screen's viewport; false when
// behind the eye.
bool project(const Matrix &projection, const Matrix &modelview, Point point, double &windowX,
             double &windowY);

}  // namespace xpsim::render::view
