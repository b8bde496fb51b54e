#include "render/scene.h"

#include <XPLMPlanes.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "host/datarefs.h"
#include "host/display.h"
#include "render/gl.h"
#include "render/instances.h"
#include "render/render.h"

namespace xpsim::render::scene {
namespace {

constexpr double kGroundExtent = 40000;  // metres either side of the point looked at
constexpr double kGroundTile = 2000;
constexpr double kGridExtent = 10000;
constexpr double kGridStep = 250;
constexpr double kMajorGridStep = 1000;
constexpr double kEarthRadius = 6371000;  // the mean radius: the ground is a picture, not a survey
constexpr float kGround[3] = {0.42f, 0.58f, 0.36f};
constexpr float kMinorLine[3] = {0.48f, 0.64f, 0.42f};
constexpr float kMajorLine[3] = {0.62f, 0.76f, 0.56f};

struct Livery {
    float fuselage[3], wings[3], fin[3];
};
constexpr Livery kUserLivery = {{0.97f, 0.52f, 0.12f}, {0.90f, 0.42f, 0.10f}, {0.72f, 0.18f, 0.08f}};
// Mid-tone traffic, so that white labels beside or over it stay legible.
constexpr Livery kTrafficLivery = {{0.26f, 0.38f, 0.58f}, {0.20f, 0.29f, 0.44f}, {0.86f, 0.86f, 0.88f}};

// user() and traffic() fill this by position, so the order of the fields matters.
struct Attitude {
    double x, y, z;            // local metres
    double psi, theta, phi;    // heading, pitch, roll in degrees
};

// The sea-level ground below a local point. The frame's y axis is up at its origin only: away
// from it the ground falls off as the Earth curves, about 200 m at 50 km.
double groundHeight(double x, double z) { return -(x * x + z * z) / (2 * kEarthRadius); }

void groundVertex(double x, double z) { glVertex3d(x, groundHeight(x, z), z); }

void vertex(view::Point p) { glVertex3d(p.x, p.y, p.z); }
void normal(view::Point n) { glNormal3d(n.x, n.y, n.z); }

// A flat part of the airframe: a convex outline in two axes, extruded along the third.
// place() maps (first, second, extrusion) of the outline to model axes.
template <typename Place, size_t N>
void slab(const double (&outline)[N][2], double low, double high, Place place) {
    // Twice the signed area of the outline; only its sign is used, to learn which way round the
    // points run. The right wing sums to +112.05 (counter-clockwise in its own axes), the fin to
    // -50.04 (clockwise), so outlines may be listed either way.
    double area = 0;
    for (size_t i = 0; i < N; ++i) {
        const auto &a = outline[i], &b = outline[(i + 1) % N];
        area += a[0] * b[1] - b[0] * a[1];
    }
    const double turn = area > 0 ? 1 : -1;
    for (double level : {low, high}) {
        // place() only reorders axes and adds no offset, which is why it can turn directions as
        // well as points. Both caps list their points in the same order, so their windings differ
        // as seen from outside, and turning on face culling would drop one of them.
        normal(place(0, 0, level == high ? 1 : -1));
        glBegin(GL_POLYGON);
        for (const auto &p : outline) vertex(place(p[0], p[1], level));
        glEnd();
    }
    glBegin(GL_QUADS);
    for (size_t i = 0; i < N; ++i) {
        const auto &a = outline[i], &b = outline[(i + 1) % N];
        // The edge (dx, dy) turned a quarter to (dy, -dx) points outwards on a counter-clockwise
        // outline; turn flips it for a clockwise one. The right wing's first edge (13.5, 5.7)
        // gives (5.7, -13.5), which faces forward as a leading edge should. The length is not 1,
        // so this needs GL_NORMALIZE.
        normal(place(turn * (b[1] - a[1]), -turn * (b[0] - a[0]), 0));
        vertex(place(a[0], a[1], low));
        vertex(place(b[0], b[1], low));
        vertex(place(b[0], b[1], high));
        vertex(place(a[0], a[1], high));
    }
    glEnd();
}

// Parameters come in slab()'s order of first axis, second axis, extrusion: here an outline in x
// and z, thickened along y.
view::Point horizontal(double x, double z, double y) { return {x, y, z}; }
// An outline in z and y, thickened along x.
view::Point vertical(double z, double y, double x) { return {x, y, z}; }

// The fuselage: rings of eight sides along the body, nose at -z.
void fuselage() {
    // lift raises the centre of the ring, so the last one, with radius 0.5 and lift 0.9, sweeps
    // the belly up from -1.9 to 0.4 at the tail.
    struct Ring {
        double z, radius, lift;
    };
    constexpr Ring rings[] = {{-17.5, 0.1, -0.2}, {-15.5, 1.2, -0.1}, {-12.5, 1.9, 0},
                              {9.5, 1.9, 0},      {15.5, 0.5, 0.9}};
    constexpr int kSides = 8;
    // Each pass joins one ring to the next, so five rings make four bands.
    for (size_t r = 0; r + 1 < std::size(rings); ++r) {
        glBegin(GL_QUAD_STRIP);
        // Runs one past the last side: the ninth pair of vertices repeats the first and closes the
        // tube.
        for (int s = 0; s <= kSides; ++s) {
            const double angle = 2 * std::numbers::pi * s / kSides;
            const double c = std::cos(angle), si = std::sin(angle);
            // The normal points straight out from the axis and ignores the taper, so the shading
            // changes round the body but not along it.
            normal({c, si, 0});
            for (const Ring &ring : {rings[r], rings[r + 1]})
                vertex({ring.radius * c, ring.lift + ring.radius * si, ring.z});
        }
        glEnd();
    }
    const Ring &tail = rings[std::size(rings) - 1];
    normal({0, 0, 1});
    glBegin(GL_POLYGON);
    for (int s = 0; s < kSides; ++s) {
        const double angle = 2 * std::numbers::pi * s / kSides;
        vertex({tail.radius * std::cos(angle), tail.lift + tail.radius * std::sin(angle), tail.z});
    }
    glEnd();
}

// An airliner-like shape 30 m in span, nose along -z, right wing along +x, up along +y.
void airframe(const Livery &livery) {
    // The tips at 15 m either side make up kAircraftSpanMetres, on which scaleAt() bases its
    // enlargement; change them together. The left-hand outlines mirror the right-hand ones.
    constexpr double rightWing[4][2] = {{1.5, -3.5}, {15, 2.2}, {15, 3.8}, {1.5, 3.2}};
    constexpr double leftWing[4][2] = {{-1.5, -3.5}, {-1.5, 3.2}, {-15, 3.8}, {-15, 2.2}};
    constexpr double rightTail[4][2] = {{0.6, 10.5}, {6, 13.6}, {6, 14.9}, {0.6, 14.6}};
    constexpr double leftTail[4][2] = {{-0.6, 10.5}, {-0.6, 14.6}, {-6, 14.9}, {-6, 13.6}};
    constexpr double fin[4][2] = {{9.0, 1.2}, {13.8, 7.0}, {15.6, 7.0}, {15.6, 1.0}};
    glColor3fv(livery.fuselage);
    fuselage();
    glColor3fv(livery.wings);
    slab(rightWing, -0.9, -0.5, horizontal);
    slab(leftWing, -0.9, -0.5, horizontal);
    slab(rightTail, 0.7, 0.9, horizontal);
    slab(leftTail, 0.7, 0.9, horizontal);
    glColor3fv(livery.fin);
    slab(fin, -0.2, 0.2, vertical);
}

// The enlargement that keeps the span at kAircraftMinimumSpanPixels or more; never below 1, so
// near aircraft keep their true size. Dividing by 360 halves the angle of view and turns it into
// radians. With 60 degrees and a screen 1000 pixels high, a pixel at 2000 m covers 2.31 m, 48
// pixels need about 111 m, and the scale is about 3.7.
double scaleAt(const view::Matrices &view, const Attitude &a) {
    const double dx = a.x - view.eye.x, dy = a.y - view.eye.y, dz = a.z - view.eye.z;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double metresPerPixel =
        2 * distance * std::tan(camera().fieldOfViewDegrees * std::numbers::pi / 360) /
        display::kScreenHeight;
    return std::max(1.0, kAircraftMinimumSpanPixels * metresPerPixel / kAircraftSpanMetres);
}

void drawAircraft(const view::Matrices &view, const Attitude &a, const Livery &livery) {
    // A line down to the ground shows the height.
    glDisable(GL_LIGHTING);
    glColor3f(0.3f, 0.34f, 0.3f);
    glBegin(GL_LINES);
    glVertex3d(a.x, a.y, a.z);
    groundVertex(a.x, a.z);
    glEnd();
    glEnable(GL_LIGHTING);

    glPushMatrix();
    glTranslated(a.x, a.y, a.z);
    glRotated(-a.psi, 0, 1, 0);
    glRotated(a.theta, 1, 0, 0);
    glRotated(-a.phi, 0, 0, 1);
    const double scale = scaleAt(view, a);
    glScaled(scale, scale, scale);
    airframe(livery);
    glPopMatrix();
}

Attitude user() {
    const std::string p = "sim/flightmodel/position/";
    return {datarefs::get(p + "local_x"), datarefs::get(p + "local_y"), datarefs::get(p + "local_z"),
            datarefs::get(p + "psi"),     datarefs::get(p + "theta"),   datarefs::get(p + "phi")};
}

// Index 1 reads "plane1_x" and so on; the pitch is called "the" here, not "theta".
Attitude traffic(int index) {
    const std::string p = "sim/multiplayer/position/plane" + std::to_string(index) + "_";
    return {datarefs::get(p + "x"),   datarefs::get(p + "y"),   datarefs::get(p + "z"),
            datarefs::get(p + "psi"), datarefs::get(p + "the"), datarefs::get(p + "phi")};
}

void light(const view::Matrices &view) {
    glMatrixMode(GL_MODELVIEW);
    // OpenGL transforms a light's position by the modelview matrix at the moment it is set, so the
    // view has to be loaded first or the sun would turn with the camera. drawAircraft() then
    // builds on this same matrix.
    glLoadMatrixd(view.modelview.data());
    // The last component, 0, makes this a direction and not a place, so each aircraft is lit from
    // the same side.
    const float direction[4] = {-0.35f, 1.0f, 0.45f, 0};  // sun high in the south-west
    const float ambient[4] = {0.42f, 0.42f, 0.45f, 1};
    const float diffuse[4] = {0.68f, 0.68f, 0.64f, 1};
    const float none[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_LIGHT0);
    // Lets glColor set the material, so the livery colours work under lighting. Choosing the mode
    // before enabling it keeps the current colour out of other material properties.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
}

}  // namespace

void clear(const view::Matrices &view) {
    glClearColor(kHorizon[0], kHorizon[1], kHorizon[2], 1);
    glClearDepth(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // The horizon lies where a far point of the ground straight ahead is seen.
    double ahead[2] = {view.target.x - view.eye.x, view.target.z - view.eye.z};
    const double length = std::hypot(ahead[0], ahead[1]);
    if (length > 0) ahead[0] /= length, ahead[1] /= length;
    else ahead[0] = 0, ahead[1] = -1;
    double x, horizon = 0;
    const double farX = view.eye.x + ahead[0] * kGroundExtent, farZ = view.eye.z + ahead[1] * kGroundExtent;
    view::project(view.projection, view.modelview, {farX, groundHeight(farX, farZ), farZ}, x, horizon);
    horizon = std::clamp(horizon, 0.0, double(display::kScreenHeight));

    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(view::screenOrtho().data());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    glColor3fv(kHorizon);
    glVertex2d(0, horizon);
    glVertex2d(display::kScreenWidth, horizon);
    glColor3fv(kZenith);
    glVertex2d(display::kScreenWidth, display::kScreenHeight);
    glVertex2d(0, display::kScreenHeight);
    glEnd();
}

void drawTerrain(const view::Matrices &view) {
    const double cx = std::round(view.target.x / kMajorGridStep) * kMajorGridStep;
    const double cz = std::round(view.target.z / kMajorGridStep) * kMajorGridStep;

    const float fogColour[4] = {kHorizon[0], kHorizon[1], kHorizon[2], 1};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_START, 4000);
    glFogf(GL_FOG_END, 35000);
    glEnable(GL_FOG);
    glDepthMask(GL_FALSE);  // the ground never hides what the plug-ins draw on it

    // Fog and the grid's fading are worked out at the vertices: the ground goes in tiles and
    // the lines in steps, so that the near ground is not coloured by its far corners.
    glColor3fv(kGround);
    glBegin(GL_QUADS);
    for (double x = -kGroundExtent; x < kGroundExtent; x += kGroundTile)
        for (double z = -kGroundExtent; z < kGroundExtent; z += kGroundTile) {
            groundVertex(cx + x, cz + z);
            groundVertex(cx + x, cz + z + kGroundTile);
            groundVertex(cx + x + kGroundTile, cz + z + kGroundTile);
            groundVertex(cx + x + kGroundTile, cz + z);
        }
    glEnd();

    // The grid thins out into the ground with distance, further when seen from higher up.
    const double fadeStart = std::max(2000.0, 5 * view.eye.y), fadeEnd = 3 * fadeStart;
    auto lineVertex = [&](const float *colour, double x, double z) {
        const double distance = std::hypot(x - view.eye.x, z - view.eye.z);
        const float f = float(std::clamp((distance - fadeStart) / (fadeEnd - fadeStart), 0.0, 1.0));
        glColor3f(colour[0] + (kGround[0] - colour[0]) * f, colour[1] + (kGround[1] - colour[1]) * f,
                  colour[2] + (kGround[2] - colour[2]) * f);
        groundVertex(x, z);
    };
    glBegin(GL_LINES);
    for (double d = -kGridExtent; d <= kGridExtent; d += kGridStep) {
        const float *colour = std::fmod(std::fabs(d), kMajorGridStep) == 0 ? kMajorLine : kMinorLine;
        for (double s = -kGridExtent; s < kGridExtent; s += kGridStep) {
            lineVertex(colour, cx + d, cz + s);
            lineVertex(colour, cx + d, cz + s + kGridStep);
            lineVertex(colour, cx + s, cz + d);
            lineVertex(colour, cx + s + kGridStep, cz + d);
        }
    }
    glEnd();
    glDisable(GL_FOG);
    glDepthMask(GL_TRUE);
}

void drawAirplanes(const view::Matrices &view) {
    int total = 1, active = 0;
    XPLMPluginID controller = -1;
    XPLMCountAircraft(&total, &active, &controller);
    light(view);
    drawAircraft(view, user(), kUserLivery);
    // Aircraft beyond the active count are not in the world.
    for (int i = 1; i < active; ++i) {
        const Attitude a = traffic(i);
        // The stand-in flies no AI traffic: an aircraft nothing has placed yet is not there.
        if (a.x == 0 && a.y == 0 && a.z == 0) continue;
        drawAircraft(view, a, kTrafficLivery);
    }
    instances::draw(view);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_NORMALIZE);
}

}  // namespace xpsim::render::scene
