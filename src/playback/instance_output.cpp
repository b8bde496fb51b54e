/*
 * Keeps a table of aircraft by number and draws them as simulator object instances of library
 * models. Assigning an aircraft chooses a model, requests its object once and creates the instance
 * at once or when the asynchronous load calls back. Placing stores the pose and moves the instance
 * if there is one. A frame places the slots' aircraft first, then hands the nearest drawn ones to
 * the traffic displays. Everything shares one State, whose generation number lets late loads for a
 * replaced library be recognised and dropped.
 */
#include "playback/instance_output.h"

#include <XPLMDataAccess.h>
#include <XPLMGraphics.h>
#include <XPLMInstance.h>
#include <XPLMProcessing.h>
#include <XPLMScenery.h>
#include <XPLMUtilities.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "platform/files.h"
#include "playback/callback_guard.h"
#include "playback/csl_library.h"
#include "playback/csl_matching.h"
#include "playback/datarefs.h"
#include "playback/day_traffic.h"
#include "playback/frame_replay.h"
#include "playback/plane_access.h"
#include "playback/tcas_targets.h"
#include "playback/track_table.h"

namespace {

// The values every instance carries, in the order of the library convention's names.
enum Animation {
    kGear, kFlaps, kSpoilers, kSpeedbrake, kSlats, kReversers, kYokePitch, kYokeRoll, kYokeHeading,
    kTaxiLights, kLandingLights, kBeaconLights, kStrobeLights, kNavLights, kPropAngle, kAnimations
};
// The simulator reads names up to the closing null and pairs the n-th name with the n-th float
// given to XPLMInstanceSetPosition. The enum, this table and the values array in Place must
// therefore change together.
constexpr const char *kAnimationNames[kAnimations + 1] = {
    "libxplanemp/controls/gear_ratio",         "libxplanemp/controls/flap_ratio",
    "libxplanemp/controls/spoiler_ratio",      "libxplanemp/controls/speed_brake_ratio",
    "libxplanemp/controls/slat_ratio",         "libxplanemp/controls/thrust_revers",
    "libxplanemp/controls/yoke_pitch_ratio",   "libxplanemp/controls/yoke_roll_ratio",
    "libxplanemp/controls/yoke_heading_ratio", "libxplanemp/controls/taxi_lites_on",
    "libxplanemp/controls/landing_lites_on",   "libxplanemp/controls/beacon_lites_on",
    "libxplanemp/controls/strobe_lites_on",    "libxplanemp/controls/nav_lites_on",
    "libxplanemp/engines/prop_rotation_angle_deg", nullptr};
// Propellers and rotors turn at a steady rate, enough to be seen turning.
constexpr double kPropDegreesPerSecond = 1500.0;
// Added to the aircraft number when the caller gives address 0, so those aircraft still differ
// from each other: aircraft 25 gets 0xC00019.
constexpr uint32_t kOwnModeSBase = 0xC00000;
constexpr const char *kClassTable = "CSL/aircraft_classes.txt";
// Copies of objects with the textures their models name, in the plug-in folder.
constexpr const char *kModelCache = "ModelCache/";

// Shared by all aircraft of one model. With asked set and object null the load is under way or has
// failed; neither is requested again until the entry is reset.
struct ModelObject {
    XPLMObjectRef object = nullptr;
    bool asked = false;
};

// The pose and the instance arrive independently: an aircraft can be placed while its object is
// still loading, and can have an instance before its first pose. Code that needs a drawn aircraft
// in a known place must check both.
struct Aircraft {
    bool assigned = false;
    int model = -1;  // into library.models
    XPLMInstanceRef instance = nullptr;
    bool placed = false;
    InstancePose pose{};
    // Where a placement by world position put it (metres), for the traffic displays.
    bool world_known = false;
    double latitude = 0, longitude = 0, altitude = 0;
    // What the model was chosen from, to choose again after a reload.
    char type[8], airline[8], livery[32];
    char label[16];
    uint32_t mode_s = 0;
    // The pose the traffic displays last saw, for its speeds.
    double shown_x = 0, shown_y = 0, shown_z = 0, shown_time = -1;
    float climb_fpm = 0, speed_ms = 0;
};

// The tables aircraft and distance are indexed by aircraft number, so entry 0 stays unused. The
// table objects runs parallel to library.models and must be resized whenever the library is
// replaced.
struct State {
    CslLibrary library;
    AircraftClasses classes;
    std::vector<ModelObject> objects;  // one per library model
    std::vector<Aircraft> aircraft;
    std::vector<int32_t> nearest;  // room for every aircraft, sorted by distance each frame
    std::vector<double> distance;  // squared, from the user, by aircraft number
    std::set<std::string> logged_choices;
    // The slot's model file when its aircraft was given a model.
    char slot_models[kSlotArraySize][kSlotPathSize] = {};
    // A reload tells the loads still under way that their models are gone.
    uintptr_t generation = 1;
};

State &state() {
    static State s;
    return s;
}

std::string SimulatorFolder() {
    // XPLMGetSystemPath is given no buffer size; it expects room for at least 512 characters.
    char root[512] = {};
    XPLMGetSystemPath(root);
    return root;
}

// XPLMLoadObject takes paths from the simulator's folder; others stay absolute.
std::string ObjectPath(const std::string &path) {
    // Searching backwards from position 0 tests only the start of the path. With the root "/sim/",
    // "/sim/Custom/a.obj" becomes "Custom/a.obj", while "/other/a.obj" is returned whole.
    const std::string root = SimulatorFolder();
    return !root.empty() && path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
}

// Does nothing when an instance exists, no model is chosen or the object is not there yet. That
// lets both Choose and ObjectLoaded call it without knowing which of them comes last.
void CreateInstance(Aircraft &a) {
    if (a.instance != nullptr || a.model < 0) return;
    XPLMObjectRef object = state().objects[static_cast<size_t>(a.model)].object;
    if (object == nullptr) return;
    a.instance = XPLMCreateInstance(object, const_cast<const char **>(kAnimationNames));
}

void DestroyInstance(Aircraft &a) {
    if (a.instance != nullptr) XPLMDestroyInstance(a.instance);
    a.instance = nullptr;
}

// Completes a load begun by AskForObject. The reference holds no pointer but two packed numbers,
// so it can be checked even after the tables it refers to have been rebuilt.
void ObjectLoaded(XPLMObjectRef object, void *reference) {
    const uintptr_t packed = reinterpret_cast<uintptr_t>(reference);
    State &s = state();
    const size_t model = packed & 0xFFFFFFu;
    // A load from before a reload carries an older generation, and its model number may now mean
    // another model. The object is unloaded here because no table entry will hold it.
    if ((packed >> 24) != (s.generation & 0xFFFFFFu) || model >= s.objects.size()) {
        if (object != nullptr) XPLMUnloadObject(object);
        return;
    }
    // The entry keeps asked set, so a failed object is logged once per load of the libraries and
    // its aircraft stay undrawn.
    if (object == nullptr) {
        LogAlwaysFormatted("Model %s: its object %s did not load", s.library.models[model].name.c_str(),
                           s.library.models[model].object.c_str());
        return;
    }
    // The object must be stored before the loop, since CreateInstance takes it from the table.
    // Several aircraft may have been waiting for the same model.
    s.objects[model].object = object;
    for (Aircraft &a : s.aircraft)
        if (a.model == static_cast<int>(model)) CreateInstance(a);
}

void AskForObject(int model) {
    State &s = state();
    ModelObject &m = s.objects[static_cast<size_t>(model)];
    if (m.asked) return;
    // Set before the request so that further aircraft of this model wait for the one load instead
    // of starting their own.
    m.asked = true;
    // The generation sits above the low 24 bits, which hold the model number: generation 3 and
    // model 5 pack to 0x3000005. This takes up to 48 bits, so it relies on 64-bit pointers.
    const uintptr_t packed = ((s.generation & 0xFFFFFFu) << 24) | static_cast<uintptr_t>(model);
    const std::string object = ObjectWithOwnTexture(s.library.models[static_cast<size_t>(model)],
                                                    std::string(plugin_folder_path) + kModelCache, model);
    XPLMLoadObjectAsync(ObjectPath(object).c_str(), Guard<"ObjectLoaded", ObjectLoaded>,
                        reinterpret_cast<void *>(packed));
}

// Runs for a new assignment and again for each assigned aircraft after a reload. It reads only the
// texts kept in the aircraft, which is why AssignInstanceModel must copy them first.
void Choose(int32_t number, Aircraft &a) {
    State &s = state();
    const ModelChoice choice = ChooseModel(s.library, s.classes, a.type, a.airline, a.livery);
    // The chosen model points into library.models, so the distance from the start of the array is
    // its index. An index of -1 stands for no model.
    const int model = choice.model == nullptr ? -1 : static_cast<int>(choice.model - s.library.models.data());
    // An unchanged model keeps its instance. A changed one must lose it, because CreateInstance
    // would otherwise see an instance and leave the old object drawn.
    if (model != a.model) DestroyInstance(a);
    a.model = model;
    std::string flight = a.type[0] != '\0' ? a.type : "no type";
    for (const char *part : {a.airline, a.livery})
        if (part[0] != '\0') flight += std::string(" ") + part;
    // The insertion succeeds only for a combination of type, airline and livery not yet seen, so a
    // hundred equal flights give one log line.
    if (s.logged_choices.insert(flight).second) {
        if (choice.model == nullptr)
            LogAlwaysFormatted("No model for %s (aircraft %d): the libraries hold none", flight.c_str(), number);
        else
            LogAlwaysFormatted("Model %s for %s (%s)", choice.model->name.c_str(), flight.c_str(),
                               MatchKindName(choice.kind));
    }
    if (model < 0) return;
    AskForObject(model);
    // Takes effect when an earlier aircraft already brought the object in; otherwise ObjectLoaded
    // creates the instance later.
    CreateInstance(a);
}

// Null for numbers below 1 or past the table. The pointer lasts only until ReserveInstanceAircraft
// grows the table, which may move every entry.
Aircraft *Find(int32_t number) {
    State &s = state();
    if (number < 1 || static_cast<size_t>(number) >= s.aircraft.size()) return nullptr;
    return &s.aircraft[static_cast<size_t>(number)];
}

// Instances go before the objects they draw. The entries are then reset so that objects can be
// requested again, and the new generation turns away loads still under way.
void UnloadObjects() {
    State &s = state();
    for (Aircraft &a : s.aircraft) DestroyInstance(a);
    for (ModelObject &m : s.objects)
        if (m.object != nullptr) XPLMUnloadObject(m.object);
    s.objects.assign(s.library.models.size(), ModelObject{});
    ++s.generation;
}

// The type code of a model file's "P acf/_ICAO" line; empty when it has none.
void ReadAcfType(const char *path, char (&type)[8]) {
    type[0] = '\0';
    FILE *file = OpenRegularFile(path, "r");
    if (file == nullptr) return;
    char line[512];
    constexpr char kKey[] = "P acf/_ICAO ";
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, kKey, sizeof kKey - 1) != 0) continue;
        // The width of 7 leaves room for the terminator in the 8 characters of type. A line "P
        // acf/_ICAO B738" gives "B738"; a key without a value leaves the type empty.
        std::sscanf(line + sizeof kKey - 1, "%7s", type);
        break;
    }
    std::fclose(file);
}

// Compares each slot with the model path remembered for it, so the model file is read and a model
// chosen only when that path changes. An empty path equals the empty remembered one, so such a
// slot is never assigned and its placement is ignored.
void OutputSlots() {
    State &s = state();
    for (int32_t slot = 1; slot < kSlotArraySize; ++slot) {
        const TrackSlot &t = slots[slot];
        // While a day runs it is the only traffic, as on the multiplayer aircraft.
        if (t.track_records.empty() || slot >= CoveredSlotsEnd() || DayTrafficRunning()) {
            // Only a slot that was given a model is removed. Clearing the remembered path makes
            // the same file count as new when the slot is used again.
            if (s.slot_models[slot][0] != '\0') RemoveInstanceAircraft(slot);
            s.slot_models[slot][0] = '\0';
            continue;
        }
        if (std::strcmp(s.slot_models[slot], t.slot_aircraft_path) != 0) {
            CopyBounded(s.slot_models[slot], t.slot_aircraft_path);
            char type[8];
            ReadAcfType(t.slot_aircraft_path, type);
            // A recorded track knows no flight id; its label is the slot's own.
            AssignInstanceModel(slot, type, "", "", "", 0);
        }
        PlaceInstanceAircraft(slot, InstancePoseOf(t.current_frame));
    }
}

// Packs the lights into one number, one bit each: beacon and navigation lights on with the others
// off give 1 + 4 = 5.
int32_t LightBits(const InstancePose &p) {
    return (p.beacon_lights != 0 ? 1 : 0) | (p.landing_lights != 0 ? 2 : 0) | (p.nav_lights != 0 ? 4 : 0) |
           (p.strobe_lights != 0 ? 8 : 0) | (p.taxi_lights != 0 ? 16 : 0);
}

// The nearest drawn aircraft to the user, into the traffic displays.
void PublishNearest() {
    State &s = state();
    if (!AircraftWritable()) {
        ReleaseTcasTargets();
        return;
    }
    const double ux = XPLMGetDatad(user_datarefs[kUserRowX]), uy = XPLMGetDatad(user_datarefs[kUserRowY]),
                 uz = XPLMGetDatad(user_datarefs[kUserRowZ]);
    // Clearing keeps the reserved capacity, so filling the list allocates nothing in the frame.
    s.nearest.clear();
    for (size_t n = 1; n < s.aircraft.size(); ++n) {
        const Aircraft &a = s.aircraft[n];
        if (a.instance == nullptr || !a.placed) continue;
        s.nearest.push_back(static_cast<int32_t>(n));
        const InstancePose &p = a.pose;
        s.distance[n] = (p.x - ux) * (p.x - ux) + (p.y - uy) * (p.y - uy) + (p.z - uz) * (p.z - uz);
    }
    const auto closer = [&](int32_t a, int32_t b) {
        return s.distance[static_cast<size_t>(a)] < s.distance[static_cast<size_t>(b)];
    };
    const size_t count = std::min<size_t>(s.nearest.size(), kTcasTargets);
    // Only the first count entries need to be in order. Squared distances sort the same way as
    // distances and spare the square roots.
    std::partial_sort(s.nearest.begin(), s.nearest.begin() + static_cast<std::ptrdiff_t>(count), s.nearest.end(),
                      closer);

    const double now = XPLMGetElapsedTime();
    TcasTarget targets[kTcasTargets];
    for (size_t i = 0; i < count; ++i) {
        Aircraft &a = s.aircraft[static_cast<size_t>(s.nearest[i])];
        const InstancePose &p = a.pose;
        const double dt = now - a.shown_time;
        // Speeds need two sightings. A shown_time of -1 marks an aircraft just assigned, whose
        // first pass only records its pose; a dt of 0 would divide by zero.
        if (a.shown_time >= 0 && dt > 0) {
            const double dx = p.x - a.shown_x, dy = p.y - a.shown_y, dz = p.z - a.shown_z;
            a.speed_ms = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz) / dt);
            // Metres per second to feet per minute: a rise of 0.1 m in 0.02 s is 5 m/s, or about
            // 984 ft/min.
            a.climb_fpm = static_cast<float>(dy / dt * 60.0 / 0.3048);
        }
        if (dt != 0) a.shown_x = p.x, a.shown_y = p.y, a.shown_z = p.z, a.shown_time = now;
        TcasTarget &t = targets[i];
        t = TcasTarget{p.x,        p.y,        p.z,      a.world_known, a.latitude,   a.longitude,
                       a.altitude, p.pitch,    p.heading, p.roll,       a.climb_fpm, a.speed_ms,
                       p.gear,     p.flaps,    p.speedbrake, LightBits(p), 0,         a.mode_s,
                       {},         {}};
        // Judged from gear, climb and speed together, as the pose carries no ground contact. Gear
        // down at 60 m/s counts as on the ground while level, but not when climbing at 984 ft/min.
        t.on_ground = (p.gear > 0.99f && std::fabs(a.climb_fpm) < 50.0f && a.speed_ms < 80.0f) ? 1 : 0;
        CopyBounded(t.flight_id, a.label);
        CopyBounded(t.icao_type, a.type);
    }
    PublishTcasTargets(targets, static_cast<int>(count));
}

}  // namespace

InstancePose InstancePoseOf(const CurrentFrame &f) {
    // The first gear value stands for all the gear. The frame has no separate spoilers or slats,
    // so speedbrake and flaps each fill two fields, and the reversers stay at 0.
    const float gear = f.landing_gear[0];
    return {f.local_x,      f.local_y,     f.local_z,         f.pitch,          f.heading,        f.roll,
            gear,           f.flaps,       f.speedbrake,      f.speedbrake,     f.flaps,          0.0f,
            f.elevator,     f.aileron,     f.rudder,          f.taxi_lights,    f.landing_lights, f.beacon_lights,
            f.strobe_lights, f.nav_lights};
}

// The table only grows. The distances grow with it because PublishNearest writes them by aircraft
// number without a range check.
void ReserveInstanceAircraft(int32_t end) {
    State &s = state();
    if (end <= static_cast<int32_t>(s.aircraft.size())) return;
    s.aircraft.resize(static_cast<size_t>(end));
    s.nearest.reserve(s.aircraft.size());
    s.distance.resize(s.aircraft.size());
}

bool InstanceOutputOn() { return settings.AircraftOutput == kOutputInstances; }

void LoadModelLibraries() {
    State &s = state();
    // Must come before the library is replaced: instances and objects belong to the old models,
    // and loads still under way have to become outdated.
    UnloadObjects();
    const std::string root = SimulatorFolder();
    const std::vector<std::string> folders = settings.CSLFolders[0] != '\0'
                                                 ? CslFolderList(settings.CSLFolders, root)
                                                 : DefaultCslFolders(root, plugin_folder_path);
    s.library = ReadCslLibraries(folders);
    s.classes = ReadAircraftClasses(std::string(plugin_folder_path) + kClassTable);
    s.objects.assign(s.library.models.size(), ModelObject{});
    s.logged_choices.clear();
    LogAlwaysFormatted("Model libraries: %d models from %d folders", static_cast<int>(s.library.models.size()),
                       static_cast<int>(folders.size()));
    BindTcasTargets();
    // Model numbers kept by the aircraft refer to the old library, so each assigned aircraft
    // chooses again.
    for (size_t n = 1; n < s.aircraft.size(); ++n)
        if (s.aircraft[n].assigned) Choose(static_cast<int32_t>(n), s.aircraft[n]);
}

void AssignInstanceModel(int32_t aircraft, const char *type, const char *airline, const char *livery,
                         const char *label, uint32_t mode_s) {
    if (aircraft < 1) return;
    State &s = state();
    ReserveInstanceAircraft(aircraft + 1);
    Aircraft &a = s.aircraft[static_cast<size_t>(aircraft)];
    a.assigned = true;
    CopyBounded(a.type, type);
    CopyBounded(a.airline, airline);
    CopyBounded(a.livery, livery);
    CopyBounded(a.label, label);
    a.mode_s = mode_s != 0 ? mode_s : kOwnModeSBase + static_cast<uint32_t>(aircraft);
    // Starts the speed measurement afresh, so the jump from the previous flight's position is not
    // taken for movement.
    a.shown_time = -1;
    Choose(aircraft, a);
}

namespace {

// The pose is kept even without an instance. An instance created later gets its position from the
// next call.
void Place(Aircraft *a, const InstancePose &pose) {
    a->pose = pose;
    a->placed = true;
    if (a->instance == nullptr) return;
    const XPLMDrawInfo_t where = {sizeof(XPLMDrawInfo_t), static_cast<float>(pose.x), static_cast<float>(pose.y),
                                  static_cast<float>(pose.z), pose.pitch, pose.heading, pose.roll};
    // In the order of Animation. The propeller angle is reduced to one turn in double precision
    // before it becomes a float: at 1 s, 1500 degrees become 60.
    const float values[kAnimations] = {
        pose.gear, pose.flaps, pose.spoilers, pose.speedbrake, pose.slats, pose.reversers, pose.elevator,
        pose.aileron, pose.rudder, static_cast<float>(pose.taxi_lights), static_cast<float>(pose.landing_lights),
        static_cast<float>(pose.beacon_lights), static_cast<float>(pose.strobe_lights),
        static_cast<float>(pose.nav_lights), static_cast<float>(std::fmod(playback_seconds * kPropDegreesPerSecond, 360.0))};
    XPLMInstanceSetPosition(a->instance, &where, values);
}

}  // namespace

void PlaceInstanceAircraft(int32_t aircraft, const InstancePose &pose) {
    Aircraft *a = Find(aircraft);
    if (a == nullptr || !a->assigned) return;
    // The pose has no world position of its own, so one left from an earlier placement must not
    // reach the displays.
    a->world_known = false;
    Place(a, pose);
}

void PlaceInstanceAircraftAt(int32_t aircraft, double latitude, double longitude, double altitude,
                             InstancePose pose) {
    Aircraft *a = Find(aircraft);
    if (a == nullptr || !a->assigned) return;
    // Overwrites whatever local position the caller left in pose; only its angles, ratios and
    // lights are used.
    XPLMWorldToLocal(latitude, longitude, altitude, &pose.x, &pose.y, &pose.z);
    // Surveillance gives where the wheels are; the model's origin stands that far above them.
    if (a->model >= 0) pose.y += state().library.models[static_cast<size_t>(a->model)].vert_offset;
    a->world_known = true;
    a->latitude = latitude, a->longitude = longitude, a->altitude = altitude;
    Place(a, pose);
}

void RemoveInstanceAircraft(int32_t aircraft) {
    Aircraft *a = Find(aircraft);
    if (a == nullptr) return;
    // The instance goes first, since resetting the entry would lose the only handle to it.
    DestroyInstance(*a);
    *a = Aircraft{};
}

void OutputInstanceFrame() {
    if (!InstanceOutputOn()) return;
    // The slots come first so that the displays get this frame's poses.
    OutputSlots();
    PublishNearest();
}

void ReleaseInstanceOutput() {
    State &s = state();
    ReleaseTcasTargets();
    UnloadObjects();
    // The entries are emptied but the table keeps its size. The library stays too, so a later
    // assignment can choose a model and request its object again.
    for (Aircraft &a : s.aircraft) a = Aircraft{};
    for (auto &model : s.slot_models) model[0] = '\0';
}

int32_t InstanceAircraftEnd() { return static_cast<int32_t>(state().aircraft.size()); }

// Leaves text and the coordinates untouched when it returns false. The text points into the
// aircraft's entry, so it lasts only until the entry is changed or the table grows.
bool InstanceLabel(int32_t aircraft, double range_metres, const char *&text, double &x, double &y, double &z) {
    const Aircraft *a = aircraft >= kFirstFreeInstanceAircraft ? Find(aircraft) : nullptr;
    if (a == nullptr || a->instance == nullptr || !a->placed || a->label[0] == '\0') return false;
    const InstancePose &p = a->pose;
    const double dx = p.x - XPLMGetDatad(user_datarefs[kUserRowX]), dy = p.y - XPLMGetDatad(user_datarefs[kUserRowY]),
                 dz = p.z - XPLMGetDatad(user_datarefs[kUserRowZ]);
    if (dx * dx + dy * dy + dz * dz > range_metres * range_metres) return false;
    text = a->label;
    x = p.x, y = p.y, z = p.z;
    return true;
}

int32_t InstanceAircraftDrawn() {
    int32_t drawn = 0;
    for (const Aircraft &a : state().aircraft) drawn += a.instance != nullptr ? 1 : 0;
    return drawn;
}
