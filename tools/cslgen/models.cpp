/*
 * Turns a few dimensions per aircraft class into a mesh, and pairs each mesh with its livery
 * colours, ground offset and type codes. BuildModels feeds a Shape to Airframe, which draws the
 * body, wings, tail and engines and then calls Gear and Lights; the helicopter has fixed
 * dimensions of its own. The helpers share the Mesh being built and its current part, so fixed
 * shapes have to be drawn while an unanimated part is open. TypeClasses is a separate constant
 * table that also holds codes no model lists.
 */
#include "models.h"

#include <cmath>
#include <numbers>

namespace cslgen {
namespace {

enum class Engines { kJetsUnderWing, kJetsOnTail, kPropsOnWing, kPropInNose };

// An aircraft with wings: proportions in metres, nose towards -z.
struct Shape {
    // BuildModels fills this struct by position, so a field added or moved here shifts the numbers
    // in each Airframe call. Body length minus nose and tail_cone is the straight section and has
    // to stay positive, or the stations in Airframe run backwards.
    double length, radius, nose, tail_cone;  // body
    // wing_z and wing_y place the leading edge at the root. sweep is how many metres further aft
    // the tip's leading edge lies, not an angle, and dihedral is the rise per metre of half span:
    // 34.0 and 0.09 lift the tip by 1.53 m.
    double span, root_chord, tip_chord, sweep, wing_z, wing_y, dihedral;
    // fin_height counts from the top of the body, and fin_chord sizes the tailplane as well as the
    // fin.
    double tail_span, fin_height, fin_chord;
    Engines engines;
    // kPropInNose reads none of these three, so its model can leave them at zero.
    double engine_x, engine_radius, engine_length;
    // Metres from the body's axis down to the bottom of the wheels. The vert_offset of the same
    // model in BuildModels repeats this number; change both together or the aircraft floats or
    // sinks.
    double gear_height;
};

void Gear(Mesh &m, const Shape &s) {
    m.Part({Animation::Kind::kGear});
    const double h = s.gear_height;
    // A quarter of the gear height, but at least 0.25 m: 2.2 gives wheels 0.55 m high.
    const double wheel = std::max(0.25, h * 0.25);
    const double front = -s.length / 2 + s.nose * 0.8, main = s.wing_z + s.root_chord * 0.35;
    // The lower limit keeps narrow aircraft on a believable stance: a 0.6 m radius would give 0.72
    // and becomes 1.2 m either side.
    const double track = std::max(s.radius * 1.2, 1.2);
    for (Vec foot : {Vec{0, -h, front}, Vec{-track, -h, main}, Vec{track, -h, main}}) {
        // The leg reaches from the body's axis down to -h, so its upper end is hidden in the body.
        // The wheel box below is raised by half its height to rest exactly on -h.
        m.Box({foot.x, foot.y / 2, foot.z}, {0.08, h / 2, 0.08}, kGear);
        m.Box({foot.x, foot.y + wheel / 2, foot.z}, {wheel * 0.4, wheel / 2, wheel / 2}, kGear);
    }
}

void Lights(Mesh &m, const Shape &s) {
    m.Part({Animation::Kind::kBeacon});
    // Centred just outside the body's radius, so the box straddles the skin: with a radius of 2.0
    // it spans heights 1.92 to 2.16.
    m.Box({0, s.radius * 1.02, s.wing_z}, {0.15, 0.12, 0.15}, kBeacon);
    m.Box({0, -s.radius * 1.02, s.wing_z}, {0.15, 0.12, 0.15}, kBeacon);
    // This part is still open on return. Anything drawn afterwards without a new Part call would
    // be shown and hidden with the landing lights.
    m.Part({Animation::Kind::kLanding});
    for (double side : {-1.0, 1.0})
        m.Box({side * (s.radius + 1.0), s.wing_y, s.wing_z - 0.05}, {0.25, 0.1, 0.06}, kLanding);
}

void Propeller(Mesh &m, Vec hub, double radius) {
    // The hub goes into the animation only. The blades below are laid out around the origin, and
    // adding the hub to them as well would shift them twice.
    m.Part({Animation::Kind::kProp, hub, {0, 0, 1}});
    for (int blade = 0; blade < 3; ++blade) {
        const double angle = 2 * std::numbers::pi * blade / 3;
        const double c = std::cos(angle), si = std::sin(angle);
        const double w = radius * 0.08;
        // w is half the blade's width. Blade 0 has c = 1 and si = 0, so its corners run from (0,
        // w) to (radius, w), (radius, -w) and (0, -w).
        m.Quad({-si * w, c * w, 0}, {c * radius - si * w, si * radius + c * w, 0},
               {c * radius + si * w, si * radius - c * w, 0}, {si * w, -c * w, 0}, kEngine);
    }
    // Goes back to an unanimated part; the wing loop in Airframe draws the second nacelle right
    // after the first propeller, and it would spin otherwise.
    m.Part({});
}

Mesh Airframe(const Shape &s) {
    Mesh m;
    const double z0 = -s.length / 2, z1 = s.length / 2, r = s.radius;
    // Five stations from nose to tail. The lift drops the nose a little and raises the tail, so
    // the underside climbs from -r to 0.35 r along the tail cone while the top falls only to 0.85
    // r.
    m.Body({{z0, 0.05, -r * 0.2},
            {z0 + s.nose * 0.4, r * 0.7, -r * 0.1},
            {z0 + s.nose, r, 0},
            {z1 - s.tail_cone, r, 0},
            {z1, r * 0.25, r * 0.6}},
           10, true);
    // Wings swept back from the root, with their dihedral.
    for (double side : {-1.0, 1.0}) {
        // For the narrow-body the tip's leading edge comes out at x = 17, y = -0.9 + 1.53 = 0.63
        // and z = -3.5 + 6.5 = 3.0.
        const double tip_x = side * s.span / 2, tip_y = s.wing_y + s.span / 2 * s.dihedral;
        const double tip_z = s.wing_z + s.sweep;
        // Mirroring with side reverses the outline's winding, which Slab allows for by drawing
        // both. The 0.15 m minimum matters for small wings: a 1.6 m root chord would give under
        // 0.10 m.
        m.Slab({Vec{side * r * 0.8, s.wing_y, s.wing_z}, Vec{tip_x, tip_y, tip_z},
                Vec{tip_x, tip_y, tip_z + s.tip_chord}, Vec{side * r * 0.8, s.wing_y, s.wing_z + s.root_chord}},
               {0, std::max(0.15, s.root_chord * 0.06), 0}, kWing);
        // The tailplane.
        const double tz = z1 - s.tail_cone * 0.6;
        m.Slab({Vec{side * r * 0.3, r * 0.35, tz}, Vec{side * s.tail_span / 2, r * 0.45, tz + s.fin_chord * 0.6},
                Vec{side * s.tail_span / 2, r * 0.45, tz + s.fin_chord}, Vec{side * r * 0.3, r * 0.35, tz + s.fin_chord * 0.9}},
               {0, 0.15, 0}, kWing);
    }
    // Places the fin's root, 1.1 chords long, to end exactly at the tail: with z1 = 18.8 and a
    // chord of 4.5 it runs from 13.85 to 18.8.
    const double fz = z1 - s.fin_chord * 1.1;
    // The fin stands in the plane x = 0, so its thickness goes along x, unlike the wings' along y.
    m.Slab({Vec{0, r * 0.6, fz}, Vec{0, r + s.fin_height, fz + s.fin_chord * 0.8},
            Vec{0, r + s.fin_height, fz + s.fin_chord * 1.15}, Vec{0, r * 0.6, fz + s.fin_chord * 1.1}},
           {0.25, 0, 0}, kTail);

    switch (s.engines) {
    case Engines::kJetsUnderWing:
        for (double side : {-1.0, 1.0}) {
            const Vec centre{side * s.engine_x, s.wing_y - s.engine_radius * 1.3, 0};
            // Moves the engine aft with the sweep at its place on the wing. Narrow-body: -3.5 -
            // 2.1 + 5.8 / 17 * 6.5 puts the front near -3.38, with half the nacelle ahead of the
            // leading edge so reckoned.
            const double front = s.wing_z - s.engine_length * 0.5 + std::fabs(s.engine_x) / (s.span / 2) * s.sweep;
            m.Nacelle(centre, s.engine_radius, front, front + s.engine_length, kEngine);
        }
        break;
    case Engines::kJetsOnTail:
        for (double side : {-1.0, 1.0})
            m.Nacelle({side * (r + s.engine_radius * 1.1), r * 0.5, 0}, s.engine_radius, z1 - s.tail_cone - s.engine_length,
                      z1 - s.tail_cone, kEngine);
        break;
    case Engines::kPropsOnWing:
        for (double side : {-1.0, 1.0}) {
            const Vec centre{side * s.engine_x, s.wing_y, 0};
            m.Nacelle(centre, s.engine_radius, s.wing_z - s.engine_length * 0.4, s.wing_z + s.engine_length * 0.6, kEngine);
            // The hub sits 0.1 m ahead of the nacelle, so the blades turn clear of its front cap.
            // With an engine radius of 0.6 they reach 1.92 m, short of the body from an engine_x
            // of 4.1.
            Propeller(m, {centre.x, centre.y, s.wing_z - s.engine_length * 0.4 - 0.1}, s.engine_radius * 3.2);
        }
        break;
    case Engines::kPropInNose:
        // The radius is bounded by the gear height: 0.6 * 1.6 = 0.96 m just clears the ground with
        // wheels 1.0 m below the axis.
        Propeller(m, {0, 0, z0 - 0.1}, s.radius * 1.6);
        break;
    }
    // Both open animated parts, so they come after all the fixed shapes.
    Gear(m, s);
    Lights(m, s);
    return m;
}

// Every fixed shape is drawn before the first Part call and so stays in the default part; after
// that each moving or lit group opens its own.
Mesh Helicopter() {
    Mesh m;
    m.Body({{-2.2, 0.1, 0}, {-1.6, 0.8, 0.1}, {-0.6, 1.1, 0.2}, {1.2, 1.0, 0.2}, {2.0, 0.4, 0.5}}, 10, true);
    // Runs from z = 1.9 to 6.5, overlapping the body's end at 2.0 and the fin's start at 6.0, so
    // no gap shows.
    m.Box({0, 0.7, 4.2}, {0.12, 0.12, 2.3}, kWhite);  // tail boom
    m.Slab({Vec{0, 0.6, 6.0}, Vec{0, 2.0, 6.6}, Vec{0, 2.0, 7.1}, Vec{0, 0.6, 6.8}}, {0.15, 0, 0}, kTail);
    m.Box({0, 1.45, 0.2}, {0.25, 0.2, 0.6}, kEngine);  // engine deck under the rotor
    // The skids' underside lies at -1.05 - 0.06 = -1.11, which is the vert_offset given for this
    // model in BuildModels.
    for (double side : {-1.0, 1.0}) m.Box({side * 0.8, -1.05, 0.2}, {0.06, 0.06, 1.6}, kGear);  // skids
    // The main rotor turns about the vertical axis, the tail rotor about the boom's normal.
    m.Part({Animation::Kind::kProp, {0, 1.75, 0.2}, {0, 1, 0}});
    for (int blade = 0; blade < 4; ++blade) {
        const double angle = std::numbers::pi / 2 * blade, c = std::cos(angle), si = std::sin(angle);
        const double w = 0.16, length = 5.2;
        // The blades lie in the x-z plane around the origin; the animation lifts them to 1.75 m,
        // 0.1 m above the engine deck's top.
        m.Quad({-si * w, 0, c * w}, {si * w, 0, -c * w}, {c * length + si * w, 0, si * length - c * w},
               {c * length - si * w, 0, si * length + c * w}, kEngine);
    }
    // Set 0.2 m to the side, which clears both the boom's half width of 0.12 m and the fin's of
    // 0.075 m.
    m.Part({Animation::Kind::kProp, {0.2, 1.2, 6.5}, {1, 0, 0}});
    for (int blade = 0; blade < 2; ++blade) {
        const double sign = blade == 0 ? 1.0 : -1.0;
        m.Quad({0, -0.06, 0}, {0, 0.06, 0}, {0, 0.06 + sign * 0.0, sign * 0.9}, {0, -0.06, sign * 0.9}, kEngine);
    }
    m.Part({Animation::Kind::kBeacon});
    m.Box({0, 1.15, 2.0}, {0.1, 0.08, 0.1}, kBeacon);
    m.Part({Animation::Kind::kLanding});
    m.Box({0, -0.6, -1.8}, {0.2, 0.08, 0.1}, kLanding);
    return m;
}

}  // namespace

// Entries are filled by position: name, cheatline colour, fin colour, vert_offset, type codes,
// mesh. A new type code belongs in TypeClasses too, which at present covers every code listed
// here.
std::vector<Model> BuildModels() {
    std::vector<Model> models;
    // Narrow-body first: the library's default for a type nobody knows.
    models.push_back({"Volantra_NarrowBody", {20, 70, 160}, {20, 70, 160}, 2.2,
                      {"A320", "A319", "A321", "A318", "A20N", "A21N", "B738", "B737", "B739", "B38M", "B39M", "B736",
                       "B752", "B753", "MD82", "MD83", "MD88", "MD90", "B712", "BCS3", "BCS1"},
                      Airframe({37.6, 2.0, 5.0, 9.0, 34.0, 6.5, 2.0, 6.5, -3.5, -0.9, 0.09, 12.5, 6.0, 4.5,
                                Engines::kJetsUnderWing, 5.8, 1.0, 4.2, 2.2})});
    models.push_back({"Volantra_WideBody", {150, 30, 40}, {150, 30, 40}, 3.5,
                      {"B77W", "B772", "B77L", "B788", "B789", "B78X", "B763", "B764", "B744", "B748", "A332", "A333",
                       "A339", "A359", "A35K", "A388", "A343", "A346", "MD11"},
                      Airframe({68.0, 3.1, 8.0, 15.0, 62.0, 12.0, 3.5, 14.0, -7.0, -1.6, 0.09, 21.0, 10.0, 8.0,
                                Engines::kJetsUnderWing, 10.0, 1.7, 6.5, 3.5})});
    models.push_back({"Volantra_RegionalJet", {200, 120, 20}, {200, 120, 20}, 1.8,
                      {"E175", "E170", "E190", "E195", "E290", "E295", "CRJ9", "CRJ7", "CRJ2", "CRJX", "CRJ1", "E145",
                       "E135", "F100", "F70"},
                      Airframe({31.0, 1.5, 4.0, 8.0, 26.0, 4.5, 1.5, 4.5, -2.0, -0.7, 0.07, 10.0, 5.0, 3.5,
                                Engines::kJetsUnderWing, 4.5, 0.8, 3.5, 1.8})});
    // A high wing: wing_y is positive, near the top of a 1.4 m radius. The list goes by likeness,
    // not engine count, as C208 is L1T in TypeClasses yet is drawn with two propellers.
    models.push_back({"Volantra_TwinTurboprop", {30, 140, 60}, {30, 140, 60}, 1.6,
                      {"AT76", "AT75", "AT72", "AT45", "AT43", "DH8D", "DH8C", "DH8B", "DH8A", "SF34", "D328", "JS41",
                       "B350", "BE20", "C208"},
                      Airframe({27.0, 1.4, 3.0, 7.0, 27.0, 2.6, 1.5, 0.4, -2.5, 1.2, 0.02, 8.0, 5.5, 3.0,
                                Engines::kPropsOnWing, 4.1, 0.6, 4.0, 1.6})});
    // The three zeros are the engine dimensions, which a nose propeller does not read.
    models.push_back({"Volantra_SinglePiston", {190, 40, 40}, {190, 40, 40}, 1.0,
                      {"C172", "C152", "C150", "C182", "C206", "C210", "PA28", "P28A", "P28R", "PA32", "SR20", "SR22",
                       "DA40", "BE33", "BE35", "BE36", "M20P", "TB20", "DR40", "G115"},
                      Airframe({8.2, 0.6, 1.5, 3.5, 11.0, 1.6, 1.1, 0.1, -1.2, 0.7, 0.03, 3.5, 1.6, 1.2,
                                Engines::kPropInNose, 0, 0, 0, 1.0})});
    models.push_back({"Volantra_Helicopter", {220, 200, 30}, {220, 200, 30}, 1.11,
                      {"EC35", "EC30", "EC45", "EC55", "EC20", "AS50", "AS55", "AS65", "B06", "B407", "B412", "B429",
                       "R44", "R22", "A109", "A139", "S76", "H60", "H135", "H145"},
                      Helicopter()});
    return models;
}

// The table is built on the first call and the same object is returned afterwards, so references
// to it stay valid. In a description the first letter is L for a landplane or H for a helicopter,
// then come the engine count and J, T or P for jet, turboprop or piston; L2J is a twin jet.
const std::vector<TypeClass> &TypeClasses() {
    static const std::vector<TypeClass> classes = {
        {"A318", "M", "L2J"}, {"A319", "M", "L2J"}, {"A320", "M", "L2J"}, {"A321", "M", "L2J"}, {"A20N", "M", "L2J"},
        {"A21N", "M", "L2J"}, {"A19N", "M", "L2J"}, {"B736", "M", "L2J"}, {"B737", "M", "L2J"}, {"B738", "M", "L2J"},
        {"B739", "M", "L2J"}, {"B37M", "M", "L2J"}, {"B38M", "M", "L2J"}, {"B39M", "M", "L2J"}, {"B712", "M", "L2J"},
        {"B752", "M", "L2J"}, {"B753", "M", "L2J"}, {"MD82", "M", "L2J"}, {"MD83", "M", "L2J"}, {"MD88", "M", "L2J"},
        {"MD90", "M", "L2J"}, {"BCS1", "M", "L2J"}, {"BCS3", "M", "L2J"}, {"E170", "M", "L2J"}, {"E175", "M", "L2J"},
        {"E190", "M", "L2J"}, {"E195", "M", "L2J"}, {"E290", "M", "L2J"}, {"E295", "M", "L2J"}, {"E135", "M", "L2J"},
        {"E145", "M", "L2J"}, {"CRJ1", "M", "L2J"}, {"CRJ2", "M", "L2J"}, {"CRJ7", "M", "L2J"}, {"CRJ9", "M", "L2J"},
        {"CRJX", "M", "L2J"}, {"F70", "M", "L2J"},  {"F100", "M", "L2J"}, {"B763", "H", "L2J"}, {"B764", "H", "L2J"},
        {"B772", "H", "L2J"}, {"B77L", "H", "L2J"}, {"B77W", "H", "L2J"}, {"B788", "H", "L2J"}, {"B789", "H", "L2J"},
        {"B78X", "H", "L2J"}, {"A332", "H", "L2J"}, {"A333", "H", "L2J"}, {"A339", "H", "L2J"}, {"A359", "H", "L2J"},
        {"A35K", "H", "L2J"}, {"B744", "H", "L4J"}, {"B748", "H", "L4J"}, {"A343", "H", "L4J"}, {"A346", "H", "L4J"},
        {"A388", "J", "L4J"}, {"MD11", "H", "L3J"}, {"AT43", "M", "L2T"}, {"AT45", "M", "L2T"}, {"AT72", "M", "L2T"},
        {"AT75", "M", "L2T"}, {"AT76", "M", "L2T"}, {"DH8A", "M", "L2T"}, {"DH8B", "M", "L2T"}, {"DH8C", "M", "L2T"},
        {"DH8D", "M", "L2T"}, {"SF34", "M", "L2T"}, {"D328", "M", "L2T"}, {"JS41", "M", "L2T"}, {"B350", "L", "L2T"},
        {"BE20", "L", "L2T"}, {"C208", "L", "L1T"}, {"PC12", "L", "L1T"}, {"TBM9", "L", "L1T"}, {"C150", "L", "L1P"},
        {"C152", "L", "L1P"}, {"C172", "L", "L1P"}, {"C182", "L", "L1P"}, {"C206", "L", "L1P"}, {"C210", "L", "L1P"},
        {"PA28", "L", "L1P"}, {"P28A", "L", "L1P"}, {"P28R", "L", "L1P"}, {"PA32", "L", "L1P"}, {"SR20", "L", "L1P"},
        {"SR22", "L", "L1P"}, {"DA40", "L", "L1P"}, {"BE33", "L", "L1P"}, {"BE35", "L", "L1P"}, {"BE36", "L", "L1P"},
        {"M20P", "L", "L1P"}, {"TB20", "L", "L1P"}, {"DR40", "L", "L1P"}, {"G115", "L", "L1P"}, {"PA34", "L", "L2P"},
        {"BE58", "L", "L2P"}, {"DA42", "L", "L2P"}, {"C310", "L", "L2P"}, {"R22", "L", "H1P"},  {"R44", "L", "H1P"},
        {"B06", "L", "H1T"},  {"B407", "L", "H1T"}, {"AS50", "L", "H1T"}, {"EC20", "L", "H1T"}, {"EC30", "L", "H1T"},
        {"EC35", "L", "H2T"}, {"EC45", "L", "H2T"}, {"H135", "L", "H2T"}, {"H145", "L", "H2T"}, {"EC55", "M", "H2T"},
        {"AS55", "L", "H2T"}, {"AS65", "M", "H2T"}, {"A109", "L", "H2T"}, {"A139", "M", "H2T"}, {"B412", "M", "H2T"},
        {"B429", "L", "H2T"}, {"S76", "M", "H2T"},  {"H60", "M", "H2T"},
    };
    return classes;
}

}  // namespace cslgen
