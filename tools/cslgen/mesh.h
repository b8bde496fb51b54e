// Triangle meshes in the OBJ8 object frame (x right, y up, z towards the tail), coloured from
// the cells of a texture atlas, grouped into parts that animate alike.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace cslgen {

struct Vec {
    double x, y, z;
};

// The atlas is kAtlasCells by kAtlasCells cells of one colour each.
inline constexpr int kAtlasCells = 4;
enum Cell { kWhite, kBelly, kCheatline, kEngine, kWindow, kBeacon, kLanding, kWing, kTail, kGear, kCells };

struct Vertex {
    Vec position, normal;
    double s, t;
};

// How a part moves: with the gear, a landing or beacon light, or round a propeller hub.
struct Animation {
    enum class Kind { kNone, kGear, kLanding, kBeacon, kProp } kind = Kind::kNone;
    Vec hub{0, 0, 0};
    Vec axis{0, 0, 1};
};

class Mesh {
public:
    // Starts a part drawn with the given animation; later triangles go into it.
    void Part(Animation animation);
    // One flat quad (corners in order round it) of one colour.
    void Quad(Vec a, Vec b, Vec c, Vec d, Cell cell);
    void Triangle(Vec a, Vec b, Vec c, Cell cell);
    // A box centred at c with half extents h.
    void Box(Vec c, Vec h, Cell cell);
    // A flat convex outline of four corners, thick along the normal of its plane.
    void Slab(const std::array<Vec, 4> &outline, Vec thickness, Cell cell);
    // A body of revolution along z: (z, radius, lift) stations, sides round it; the upper half
    // white, a cheatline at the windows, the lower half belly-coloured.
    void Body(const std::vector<std::array<double, 3>> &stations, int sides, bool windows);
    // A cylinder along z from z0 to z1.
    void Nacelle(Vec centre, double radius, double z0, double z1, Cell cell);

    // OBJ8 text: the tables, then each part's triangles within its animation.
    std::string Obj8(const std::string &texture) const;

private:
    struct PartRange {
        Animation animation;
        size_t first = 0, count = 0;
    };
    void Add(const Vertex &v);
    std::vector<Vertex> vertices_;
    std::vector<PartRange> parts_ = {PartRange{}};
};

}  // namespace cslgen
