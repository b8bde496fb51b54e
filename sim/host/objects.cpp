// XPLMLoadObject and XPLMInstance: OBJ8 objects read into meshes, and the instances the
// renderer draws of them where their plug-ins last placed them.
#include "host/objects.h"

#include <XPLMInstance.h>
#include <XPLMScenery.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_set>

#include "host/datarefs.h"
#include "host/display.h"
#include "host/host.h"
#include "host/plugins.h"
#include "host/utf8_path.h"

namespace xpsim::objects {
namespace {

// Turns OBJ8 text into vertex, index, transform and batch tables and keeps the resulting objects
// and their instances in one shared State. parse() hands each command line to Reader::command(),
// which fills an Object; load() stores it and gives out its address as the handle. Loads and
// instances are counted on the object, and releaseIfUnused() frees it when both counts are zero.
// Asynchronous requests wait in pending until completeLoads() runs them through the same load().
struct PendingLoad {
    std::string path;
    XPLMObjectLoaded_f loaded;
    void *refcon;
    XPLMPluginID plugin;
};

struct State {
    // Each object and instance has its own heap block, so the addresses given out as handles stay
    // valid while the vectors grow.
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<PendingLoad> pending;
    std::vector<std::unique_ptr<Instance>> instances;
    // The live handles, so that a placement finds its instance at once among hundreds.
    std::unordered_set<const void *> live;
    int refused = 0;
};

State &state() {
    static State s;
    return s;
}

// Which animation groups are open, each with the transforms it has gathered.
struct Reader {
    Object &object;
    std::string &error;
    // One list for each open ANIM_begin, innermost last. It holds indices into object.transforms,
    // which stay right when that vector reallocates.
    std::vector<std::vector<int>> groups;
    float lodNear = 0, lodFar = 0;
    int line = 0;

    bool fail(const std::string &why) {
        error = "line " + std::to_string(line) + ": " + why;
        return false;
    }
    // Joins the groups outermost first: with {0} outside and {1, 2} inside, a batch gets 0, 1, 2.
    std::vector<int> openTransforms() const {
        std::vector<int> all;
        for (const auto &group : groups) all.insert(all.end(), group.begin(), group.end());
        return all;
    }
    // Needs an open group, which command() checks first. The reference returned lasts only until
    // the next transform is added.
    Transform &addTransform(Transform::Kind kind) {
        object.transforms.push_back({});
        object.transforms.back().kind = kind;
        groups.back().push_back(int(object.transforms.size()) - 1);
        return object.transforms.back();
    }
    bool command(const std::string &name, std::istringstream &in, const std::string &folder);
};

// Answers false through fail(), which puts the line number and the reason in error. The object may
// then be half filled; load() drops it.
bool Reader::command(const std::string &name, std::istringstream &in, const std::string &folder) {
    const bool inGroup = !groups.empty();
    if (name == "TEXTURE") {
        std::string texture;
        in >> texture;
        object.texture = texture.empty() ? "" : folder + texture;
    } else if (name == "VT") {
        Vertex v;
        if (!(in >> v.x >> v.y >> v.z >> v.nx >> v.ny >> v.nz >> v.s >> v.t)) return fail("VT needs eight numbers");
        object.vertices.push_back(v);
    } else if (name == "IDX" || name == "IDX10") {
        const int count = name == "IDX" ? 1 : 10;
        for (int i = 0; i < count; ++i) {
            long index;
            // Only the sign is checked here; the vertex table is compared when a TRIS uses the
            // index.
            if (!(in >> index) || index < 0) return fail(name + " needs " + std::to_string(count) + " indices");
            object.indices.push_back(unsigned(index));
        }
    } else if (name == "TRIS") {
        Batch batch;
        // The signs are tested before the casts, which would turn a negative number into a huge
        // one. With 6 indices read, offset 3 and count 3 pass, but offset 3 and count 4 do not.
        if (!(in >> batch.offset >> batch.count) || batch.offset < 0 || batch.count < 0 ||
            size_t(batch.offset) + size_t(batch.count) > object.indices.size())
            return fail("TRIS outside the index table");
        // Both tables only grow, so a batch checked here stays valid; the vertices and indices it
        // uses must come before it in the file.
        for (int i = batch.offset; i < batch.offset + batch.count; ++i)
            if (object.indices[i] >= object.vertices.size()) return fail("index outside the vertex table");
        batch.lodNear = lodNear, batch.lodFar = lodFar;
        // Copied now, so that transforms added to a group after this TRIS do not move its
        // triangles.
        batch.transforms = openTransforms();
        object.batches.push_back(std::move(batch));
    } else if (name == "ATTR_LOD") {
        // The range holds for each later TRIS until the next ATTR_LOD; batches before the first
        // one keep 0 and 0.
        if (!(in >> lodNear >> lodFar)) return fail("ATTR_LOD needs near and far");
    } else if (name == "ANIM_begin") {
        groups.emplace_back();
    } else if (name == "ANIM_end") {
        if (!inGroup) return fail("ANIM_end without ANIM_begin");
        // Only the group closes: its transforms stay in the object, because batches refer to them
        // by index.
        groups.pop_back();
    } else if (name == "ANIM_trans" || name == "ANIM_rotate") {
        if (!inGroup) return fail(name + " outside ANIM_begin");
        const bool translate = name == "ANIM_trans";
        Transform &t = addTransform(translate ? Transform::Kind::Translate : Transform::Kind::Rotate);
        // ANIM_trans gives two offsets, ANIM_rotate an axis and two angles; then both give two
        // dataref values and the name. ANIM_rotate 0 1 0 0 90 0 1 name yields the axis 0 1 0, 0
        // degrees at value 0 and 90 degrees at value 1.
        float a[6] = {}, v1, v2;
        for (int i = 0; i < (translate ? 6 : 5); ++i)
            if (!(in >> a[i])) return fail(name + " is incomplete");
        if (!(in >> v1 >> v2 >> t.dataref)) return fail(name + " is incomplete");
        if (translate) {
            t.keys = {{v1, a[0], a[1], a[2]}, {v2, a[3], a[4], a[5]}};
        } else {
            std::copy_n(a, 3, t.axis);
            t.keys = {{v1, a[3], 0, 0}, {v2, a[4], 0, 0}};
        }
    } else if (name == "ANIM_trans_begin" || name == "ANIM_rotate_begin") {
        if (!inGroup) return fail(name + " outside ANIM_begin");
        const bool translate = name == "ANIM_trans_begin";
        Transform &t = addTransform(translate ? Transform::Kind::Translate : Transform::Kind::Rotate);
        if (!translate && !(in >> t.axis[0] >> t.axis[1] >> t.axis[2])) return fail(name + " needs an axis");
        if (!(in >> t.dataref)) return fail(name + " needs a dataref");
    } else if (name == "ANIM_trans_key" || name == "ANIM_rotate_key") {
        if (!inGroup || groups.back().empty()) return fail(name + " outside its _begin");
        // A key goes to the transform added last to the innermost group, so it must follow its
        // _begin before another transform is added.
        Transform &t = object.transforms[groups.back().back()];
        // Element 0 is the dataref value. A rotation fills just one more, and the last two stay
        // zero.
        std::array<float, 4> key{};
        const int numbers = name == "ANIM_trans_key" ? 4 : 2;
        for (int i = 0; i < numbers; ++i)
            if (!(in >> key[i])) return fail(name + " is incomplete");
        t.keys.push_back(key);
    } else if (name == "ANIM_hide" || name == "ANIM_show") {
        if (!inGroup) return fail(name + " outside ANIM_begin");
        Transform &t = addTransform(name == "ANIM_hide" ? Transform::Kind::Hide : Transform::Kind::Show);
        if (!(in >> t.low >> t.high >> t.dataref)) return fail(name + " is incomplete");
    }
    // Every other command (state attributes, lights, lines, the lit texture) is not drawn here.
    return true;
}

Object *findObject(XPLMObjectRef ref) {
    for (auto &o : state().objects)
        if (o.get() == ref) return o.get();
    return nullptr;
}

// The set is searched before the cast, so a handle that is not in it answers null without being
// dereferenced.
Instance *findInstance(XPLMInstanceRef ref) {
    return state().live.contains(ref) ? static_cast<Instance *>(ref) : nullptr;
}

// An object goes once neither a load nor an instance holds it.
void releaseIfUnused(Object *object) {
    if (object->loads > 0 || object->instances > 0) return;
    std::erase_if(state().objects, [object](const auto &o) { return o.get() == object; });
}

}  // namespace

Object *load(const char *path) {
    if (!path || !*path) return nullptr;
    // With the root /sim/, objects/car.obj becomes /sim/objects/car.obj, while C:/car.obj is taken
    // as it stands.
    const bool absolute = path[0] == '/' || (path[0] != '\0' && path[1] == ':');
    const std::string full = absolute ? std::string(path) : rootFolder() + path;
    std::ifstream in(utf8Path(full), std::ios::binary);
    if (!in) {
        appendToLog(std::string("xpsim: cannot open object ") + path + "\n");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto object = std::make_unique<Object>();
    object->path = path;
    std::string error;
    // Textures are named relative to the object's own folder. Without a slash, npos + 1 wraps to 0
    // and the folder is empty.
    const size_t slash = full.find_last_of('/');
    if (!parse(text.str(), full.substr(0, slash + 1), *object, error)) {
        appendToLog(std::string("xpsim: object ") + path + " is not OBJ8: " + error + "\n");
        return nullptr;
    }
    // The caller holds this load until XPLMUnloadObject. Loading the same path twice gives two
    // objects, each with its own count.
    object->loads = 1;
    state().objects.push_back(std::move(object));
    return state().objects.back().get();
}

namespace {

void place(XPLMInstanceRef ref, double x, double y, double z, float pitch, float heading, float roll,
           const float *values) {
    Instance *instance = findInstance(ref);
    if (!instance) return;
    // A refused call changes neither position nor values, so the instance stays where it was last
    // placed.
    if (display::drawing()) {
        ++state().refused;
        appendToLog("xpsim: XPLMInstanceSetPosition called from a drawing callback; ignored\n");
        return;
    }
    instance->position = {x, y, z, pitch, heading, roll};
    // Reads one float for each dataref named at creation, in that order, so the caller's array
    // must be that long. Null keeps the earlier values.
    if (values) std::copy_n(values, instance->values.size(), instance->values.begin());
    instance->placed = true;
}

}  // namespace

bool parse(const std::string &text, const std::string &folder, Object &object, std::string &error) {
    std::istringstream lines(text);
    Reader reader{object, error, {}};
    std::string line;
    const char *header[] = {nullptr, "800", "OBJ"};
    for (int h = 0; h < 3; ++h) {
        ++reader.line;
        if (!std::getline(lines, line)) return reader.fail("the file ends inside the header");
        // load() opens the file in binary mode, so a line ending in CR LF still carries its CR
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string word;
        words >> word;
        const bool ok = header[h] ? word == header[h] : (word == "I" || word == "A");
        if (!ok) return reader.fail("not an OBJ8 header");
    }
    while (std::getline(lines, line)) {
        ++reader.line;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string name;
        if (!(in >> name) || name[0] == '#') continue;
        if (!reader.command(name, in, folder)) return false;
    }
    if (!reader.groups.empty()) return reader.fail("ANIM_begin without ANIM_end");
    return true;
}

std::vector<const Instance *> instances() {
    std::vector<const Instance *> out;
    for (const auto &i : state().instances) out.push_back(i.get());
    return out;
}

size_t instanceCount() { return state().instances.size(); }

// The index must be below instanceCount(). Destroying an instance moves the later ones down by
// one.
const Instance &instanceAt(size_t index) { return *state().instances[index]; }

std::vector<const Object *> loaded() {
    std::vector<const Object *> out;
    for (const auto &o : state().objects) out.push_back(o.get());
    return out;
}

// If a name was given twice at creation, the first value answers.
float value(const Instance &instance, const std::string &dataref) {
    for (size_t i = 0; i < instance.datarefs.size(); ++i)
        if (instance.datarefs[i] == dataref) return instance.values[i];
    return float(datarefs::get(dataref));
}

int placementsRefused() { return state().refused; }

void completeLoads() {
    std::vector<PendingLoad> due;
    // Emptying the list first lets a callback ask for another asynchronous load: it joins the new
    // list and waits for the next call, without disturbing this loop.
    due.swap(state().pending);
    for (const PendingLoad &load : due) {
        XPLMObjectRef object = objects::load(load.path.c_str());
        plugins::CallingPlugin calling(load.plugin);
        // A failed load is reported too, with a null object.
        if (load.loaded) load.loaded(object, load.refcon);
    }
}

// Frees every object and instance and drops pending loads without calling back, so handles from
// before must not be used again.
void reset() { state() = {}; }

}  // namespace xpsim::objects

using namespace xpsim::objects;

XPLM_API XPLMObjectRef XPLMLoadObject(const char *inPath) { return load(inPath); }

// The load finishes between frames, as the simulator's loader does it beside the frame.
XPLM_API void XPLMLoadObjectAsync(const char *inPath, XPLMObjectLoaded_f inCallback, void *inRefcon) {
    // The path is copied because it is read later. A null path becomes an empty one, for which
    // load() answers null.
    state().pending.push_back({inPath ? inPath : "", inCallback, inRefcon, xpsim::plugins::current()});
}

XPLM_API void XPLMUnloadObject(XPLMObjectRef inObject) {
    Object *object = findObject(inObject);
    // An object held only by its instances is still found but has no load to give back; without
    // this test its count would turn negative.
    if (!object || object->loads == 0) return;
    --object->loads;
    releaseIfUnused(object);
}

XPLM_API XPLMInstanceRef XPLMCreateInstance(XPLMObjectRef inObject, const char **inDataRefs) {
    Object *object = findObject(inObject);
    // The name list ends with a null pointer: for no datarefs, pass a list holding only that, not
    // a null list.
    if (!object || !inDataRefs) return nullptr;
    auto instance = std::make_unique<Instance>();
    instance->object = object;
    for (const char **name = inDataRefs; *name; ++name) instance->datarefs.emplace_back(*name);
    instance->values.assign(instance->datarefs.size(), 0.0f);
    ++object->instances;
    // Registered before the move below, which leaves this unique_ptr empty.
    state().live.insert(instance.get());
    state().instances.push_back(std::move(instance));
    return state().instances.back().get();
}

XPLM_API void XPLMDestroyInstance(XPLMInstanceRef inInstance) {
    Instance *instance = findInstance(inInstance);
    if (!instance) return;
    // Taken before the instance is freed, since the object's count is lowered afterwards.
    Object *object = const_cast<Object *>(instance->object);
    state().live.erase(instance);
    std::erase_if(state().instances, [instance](const auto &i) { return i.get() == instance; });
    --object->instances;
    releaseIfUnused(object);
}

XPLM_API void XPLMInstanceSetPosition(XPLMInstanceRef inInstance, const XPLMDrawInfo_t *inNewPosition,
                                      const float *inData) {
    if (!inNewPosition) return;
    const XPLMDrawInfo_t &p = *inNewPosition;
    place(inInstance, p.x, p.y, p.z, p.pitch, p.heading, p.roll, inData);
}

#if defined(XPLM420)
XPLM_API void XPLMInstanceSetPositionDouble(XPLMInstanceRef inInstance, const XPLMDrawInfoDouble_t *inNewPosition,
                                            const float *inData) {
    if (!inNewPosition) return;
    const XPLMDrawInfoDouble_t &p = *inNewPosition;
    // The doubles reach the placement unrounded; a float near 50000 m moves in steps of about 4
    // mm.
    place(inInstance, p.x, p.y, p.z, p.pitch, p.heading, p.roll, inData);
}
#endif
