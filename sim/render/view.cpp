/*
 * Builds the camera's projection and view matrices and does in software what OpenGL does to a
 * vertex. current() joins perspective() and lookAt() from the camera's settings, read afresh at
 * each call; project() runs a point through any pair of matrices to screen pixels. Matrices are
 * column-major, so element (row, column) is at column * 4 + row.
 */
#include "render/view.h"

#include <cmath>
#include <numbers>

#include "host/datarefs.h"
#include "host/display.h"
#include "render/render.h"

namespace xpsim::render::view {
namespace {

// The ground lies within some tens of kilometres; aircraft come as close as a few metres.
constexpr double kNearPlane = 2;
constexpr double kFarPlane = 80000;

// The angle is the vertical one, and dividing by 360 halves it: 60 degrees gives f = 1 / tan 30 =
// 1.73. The aspect narrows x only.
Matrix perspective(double fieldOfViewDegrees, double aspect) {
    const double f = 1 / std::tan(fieldOfViewDegrees * std::numbers::pi / 360);
    Matrix m{};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (kFarPlane + kNearPlane) / (kNearPlane - kFarPlane);
    // Puts the distance ahead of the eye into the clip w, which project() divides by and tests.
    m[11] = -1;
    m[14] = 2 * kFarPlane * kNearPlane / (kNearPlane - kFarPlane);
    return m;
}

Point normalised(Point p) {
    const double length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // With the eye on its target the view falls back to north instead of dividing by zero.
    if (length == 0) return {0, 0, -1};
    return {p.x / length, p.y / length, p.z / length};
}

Point cross(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Matrix lookAt(Point eye, Point target) {
    const Point forward = normalised({target.x - eye.x, target.y - eye.y, target.z - eye.z});
    Point up{0, 1, 0};
    // Within about 2.6 degrees of the vertical, up or down, the cross product with y would shrink
    // towards nothing.
    if (std::fabs(forward.y) > 0.999) up = {0, 0, -1};  // looking straight down: north is up
    // forward and up are seldom at right angles, so this needs normalising; trueUp, from two
    // perpendicular unit vectors, does not.
    const Point side = normalised(cross(forward, up));
    const Point trueUp = cross(side, forward);
    Matrix m{};
    m[0] = side.x, m[4] = side.y, m[8] = side.z;
    m[1] = trueUp.x, m[5] = trueUp.y, m[9] = trueUp.z;
    m[2] = -forward.x, m[6] = -forward.y, m[10] = -forward.z;
    m[12] = -dot(side, eye);
    m[13] = -dot(trueUp, eye);
    m[14] = dot(forward, eye);
    m[15] = 1;
    return m;
}

std::array<double, 4> transform(const Matrix &m, std::array<double, 4> v) {
    std::array<double, 4> out{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) out[row] += m[column * 4 + row] * v[column];
    return out;
}

}  // namespace

Matrices current() {
    const Camera &c = camera();
    Point origin{0, 0, 0};
    // Only the position is added: the offsets do not turn with the aircraft's heading.
    if (c.followUser) {
        origin = {datarefs::get("sim/flightmodel/position/local_x"),
                  datarefs::get("sim/flightmodel/position/local_y"),
                  datarefs::get("sim/flightmodel/position/local_z")};
    }
    const Point eye{origin.x + c.x, origin.y + c.y, origin.z + c.z};
    const Point target{origin.x + c.targetX, origin.y + c.targetY, origin.z + c.targetZ};
    const double aspect = double(display::kScreenWidth) / display::kScreenHeight;
    return {perspective(c.fieldOfViewDegrees, aspect), lookAt(eye, target), eye, target};
}

Matrix screenOrtho() {
    Matrix m{};
    // Together with the -1 in m[12], x from 0 to the screen's width maps to -1 to 1.
    m[0] = 2.0 / display::kScreenWidth;
    m[5] = 2.0 / display::kScreenHeight;
    m[10] = -1;
    m[12] = -1;
    m[13] = -1;
    m[15] = 1;
    return m;
}

bool project(const Matrix &projection, const Matrix &modelview, Point point, double &windowX,
             double &windowY) {
    const auto eyeSpace = transform(modelview, {point.x, point.y, point.z, 1});
    const auto clip = transform(projection, eyeSpace);
    // Checked before the division. Under screenOrtho() w is 1 at each point, so 2-D points pass.
    if (clip[3] <= 0) return false;
    // From -1..1 to pixels: 0.5 on a screen 1000 wide lands at 750.
    windowX = (clip[0] / clip[3] + 1) / 2 * display::kScreenWidth;
    windowY = (clip[1] / clip[3] + 1) / 2 * display::kScreenHeight;
    return true;
}

}  // namespace xpsim::render::view
