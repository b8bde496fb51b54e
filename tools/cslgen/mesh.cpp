/*
 * Builds flat-shaded solids out of separate triangles and writes them as OBJ8 text. The shape
 * methods all come down to Triangle, which passes three vertices to Add; Add appends them to one
 * shared list and counts them in the newest part. Call order therefore decides the animation: Part
 * goes before the shapes meant for it, and shapes added before the first call fall into the
 * unanimated default part. As no vertex is shared, Obj8 can write an index table that just counts
 * up and use each part's vertex range directly as its TRIS range.
 */
#include "mesh.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace cslgen {
namespace {

Vec Minus(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Plus(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero-length vector gives straight up, so a triangle without area still gets a normal and
// nothing is divided by zero.
Vec Unit(Vec a) {
    const double n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return n > 0 ? Vec{a.x / n, a.y / n, a.z / n} : Vec{0, 1, 0};
}

// The middle of the cell, so that filtering never reaches a neighbour.
void CellCentre(Cell cell, double &s, double &t) {
    // Cells fill the atlas row by row: kWindow is 4, so its column is 0 and its row 1, giving s =
    // 0.125 and t = 0.375.
    s = (cell % kAtlasCells + 0.5) / kAtlasCells;
    t = (cell / kAtlasCells + 0.5) / kAtlasCells;
}

std::string Number(double value) {
    char text[32];
    // Values that would round to zero are replaced by 0.0 first, otherwise a tiny negative one
    // would print as -0.0000.
    std::snprintf(text, sizeof text, "%.4f", std::fabs(value) < 5e-5 ? 0.0 : value);
    return text;
}

std::string Point(Vec v) { return Number(v.x) + " " + Number(v.y) + " " + Number(v.z); }

constexpr const char *kControls = "libxplanemp/controls/";

}  // namespace

void Mesh::Part(Animation animation) { parts_.push_back({animation, vertices_.size(), 0}); }

void Mesh::Add(const Vertex &v) {
    vertices_.push_back(v);
    ++parts_.back().count;
}

void Mesh::Triangle(Vec a, Vec b, Vec c, Cell cell) {
    // The corner order sets the normal's direction; swapping two corners turns it round. All three
    // vertices carry this one normal, which keeps the facet flat.
    const Vec normal = Unit(Cross(Minus(b, a), Minus(c, a)));
    double s, t;
    CellCentre(cell, s, t);
    for (Vec p : {a, b, c}) Add({p, normal, s, t});
}

void Mesh::Quad(Vec a, Vec b, Vec c, Vec d, Cell cell) {
    Triangle(a, b, c, cell);
    Triangle(a, c, d, cell);
}

void Mesh::Box(Vec c, Vec h, Cell cell) {
    const auto p = [&](int i, int j, int k) { return Vec{c.x + i * h.x, c.y + j * h.y, c.z + k * h.z}; };
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), cell);      // top
    Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), cell);  // bottom
    Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), cell);  // left
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), cell);      // right
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), cell);  // front
    Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), cell);      // back
}

void Mesh::Slab(const std::array<Vec, 4> &o, Vec thickness, Cell cell) {
    const Vec half{thickness.x / 2, thickness.y / 2, thickness.z / 2};
    std::array<Vec, 4> top, bottom;
    for (int i = 0; i < 4; ++i) top[i] = Plus(o[i], half), bottom[i] = Minus(o[i], half);
    // Both faces and the edges, each wound both ways: the outline's own order is not known.
    for (bool flip : {false, true}) {
        // Reversing the corners yields the same face with the opposite normal, so a slab costs 12
        // quads, or 72 vertices.
        const auto quad = [&](Vec a, Vec b, Vec c, Vec d) { flip ? Quad(d, c, b, a, cell) : Quad(a, b, c, d, cell); };
        quad(top[0], top[1], top[2], top[3]);
        quad(bottom[3], bottom[2], bottom[1], bottom[0]);
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            quad(bottom[i], bottom[j], top[j], top[i]);
        }
    }
}

void Mesh::Body(const std::vector<std::array<double, 3>> &stations, int sides, bool windows) {
    const auto at = [&](size_t station, int side) {
        const double angle = 2 * std::numbers::pi * side / sides;
        const auto &[z, radius, lift] = stations[station];
        return Vec{radius * std::cos(angle), lift + radius * std::sin(angle), z};
    };
    // Comparing r + 1 with the size keeps an empty list from wrapping the unsigned count; fewer
    // than two stations draw nothing.
    for (size_t r = 0; r + 1 < stations.size(); ++r)
        for (int side = 0; side < sides; ++side) {
            // The facet's middle picks its colour. With 10 sides the sines are about 0.31, 0.81
            // and 1 above the axis and the same negated below: 0.31 becomes a window where
            // allowed, -0.31 the cheatline. The first and last bands get no windows.
            const double angle = 2 * std::numbers::pi * (side + 0.5) / sides;
            const double up = std::sin(angle);
            Cell cell = up > 0.05 ? kWhite : kBelly;
            if (windows && std::fabs(up - 0.38) < 0.25 && r > 0 && r + 2 < stations.size()) cell = kWindow;
            else if (std::fabs(up) <= 0.05 || (up < 0 && up > -0.4)) cell = kCheatline;
            Quad(at(r, side), at(r + 1, side), at(r + 1, side + 1), at(r, side + 1), cell);
        }
}

void Mesh::Nacelle(Vec c, double radius, double z0, double z1, Cell cell) {
    constexpr int kSides = 8;
    for (int side = 0; side < kSides; ++side) {
        const double a0 = 2 * std::numbers::pi * side / kSides, a1 = 2 * std::numbers::pi * (side + 1) / kSides;
        const auto p = [&](double angle, double z) {
            return Vec{c.x + radius * std::cos(angle), c.y + radius * std::sin(angle), z};
        };
        Quad(p(a0, z0), p(a0, z1), p(a1, z1), p(a1, z0), cell);
        // The cap at z0 is kEngine whatever cell the sides and the other cap use.
        Triangle({c.x, c.y, z0}, p(a0, z0), p(a1, z0), kEngine);
        Triangle({c.x, c.y, z1}, p(a1, z1), p(a0, z1), cell);
    }
}

std::string Mesh::Obj8(const std::string &texture) const {
    std::string out = "I\n800\nOBJ\n\nTEXTURE " + texture + "\nPOINT_COUNTS " + std::to_string(vertices_.size()) +
                      " 0 0 " + std::to_string(vertices_.size()) + "\n\n";
    for (const Vertex &v : vertices_)
        out += "VT " + Point(v.position) + " " + Point(v.normal) + " " + Number(v.s) + " " + Number(v.t) + "\n";
    out += "\n";
    size_t i = 0;
    // Full tens go out as IDX10 and the rest singly: 36 vertices make three IDX10 lines and six
    // IDX lines.
    for (; i + 10 <= vertices_.size(); i += 10) {
        out += "IDX10";
        for (size_t k = 0; k < 10; ++k) out += " " + std::to_string(i + k);
        out += "\n";
    }
    for (; i < vertices_.size(); ++i) out += "IDX " + std::to_string(i) + "\n";
    out += "\nATTR_LOD 0 20000\n";
    for (const PartRange &part : parts_) {
        if (part.count == 0) continue;
        const std::string tris = "TRIS " + std::to_string(part.first) + " " + std::to_string(part.count) + "\n";
        const Animation &a = part.animation;
        switch (a.kind) {
        case Animation::Kind::kNone: out += tris; break;
        case Animation::Kind::kGear:
            out += std::string("ANIM_begin\nANIM_hide 0 0.1 ") + kControls + "gear_ratio\n" + tris + "ANIM_end\n";
            break;
        case Animation::Kind::kLanding:
        case Animation::Kind::kBeacon:
            out += std::string("ANIM_begin\nANIM_hide 0 0.4 ") + kControls +
                   (a.kind == Animation::Kind::kLanding ? "landing_lites_on\n" : "beacon_lites_on\n") + tris +
                   "ANIM_end\n";
            break;
        case Animation::Kind::kProp:
            // Both ends of the translation are the hub, so it is a fixed shift. It must precede
            // the rotation, because the part's vertices are modelled around the origin and have to
            // turn about the hub.
            out += "ANIM_begin\nANIM_trans " + Point(a.hub) + " " + Point(a.hub) + " 0 0 none\nANIM_rotate " +
                   Point(a.axis) + " 0 360 0 360 libxplanemp/engines/prop_rotation_angle_deg\n" + tris + "ANIM_end\n";
            break;
        }
    }
    return out;
}

}  // namespace cslgen
