// Objects loaded from OBJ8 files and the instances plug-ins place of them, as the renderer
// and the tests see them.
#pragma once
#include <XPLMInstance.h>
#include <XPLMScenery.h>

#include <array>
#include <string>
#include <vector>

namespace xpsim::objects {

struct Vertex {
    float x, y, z, nx, ny, nz, s, t;
};

// One step of an animation group, applied in the order the file gives them.
struct Transform {
    enum class Kind { Translate, Rotate, Hide, Show };
    Kind kind = Kind::Translate;
    float axis[3] = {0, 0, 0};
    // Keys by dataref value: the offset x, y, z (translate) or the angle in degrees (rotate).
    std::vector<std::array<float, 4>> keys;
    // Hide and show take effect while the value is within [low, high].
    float low = 0, high = 0;
    std::string dataref;
};

// Triangles drawn together, in the level of detail and the animation groups around them.
struct Batch {
    int offset = 0, count = 0;
    float lodNear = 0, lodFar = 0;  // far 0: every distance
    std::vector<int> transforms;    // into Object::transforms, outermost first
};

struct Object {
    std::string path;     // as the plug-in named it
    std::string texture;  // full path; empty when the object names none
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
    std::vector<Transform> transforms;
    std::vector<Batch> batches;
    int loads = 0;      // XPLMLoadObject answers not yet unloaded
    int instances = 0;  // instances holding it
};

struct Placement {
    double x = 0, y = 0, z = 0;  // local metres
    float pitch = 0, heading = 0, roll = 0;
};

struct Instance {
    const Object *object = nullptr;
    std::vector<std::string> datarefs;
    std::vector<float> values;
    Placement position;
    bool placed = false;  // XPLMInstanceSetPosition has been called
};

// Reads OBJ8 text; textures are named relative to folder. False with the reason on a header,
// table or command the format does not allow.
bool parse(const std::string &text, const std::string &folder, Object &object, std::string &error);

// The instances alive now, in the order they were created.
std::vector<const Instance *> instances();
// The same without a list, for the drawing pass.
size_t instanceCount();
const Instance &instanceAt(size_t index);
// The objects loaded now (or still held by instances).
std::vector<const Object *> loaded();
// The value an instance's object animates with: the instance's own for a dataref named at
// creation, else the dataref's.
float value(const Instance &instance, const std::string &dataref);
// XPLMLoadObject: a path relative to the simulator's folder, or an absolute one.
Object *load(const char *path);
// Finishes the loads XPLMLoadObjectAsync asked for, calling their callbacks; once a frame,
// before the flight loops.
void completeLoads();
// Calls of XPLMInstanceSetPosition refused because they came from a drawing callback.
int placementsRefused();

void reset();

}  // namespace xpsim::objects
