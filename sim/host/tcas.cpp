// The TCAS target arrays, filled from the aircraft datarefs as the simulator does when no
// plug-in has taken them over.
#include "host/tcas.h"

#include <XPLMGraphics.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "host/datarefs.h"
#include "host/host.h"
#include "host/utf8_path.h"
#include "host/world.h"

namespace xpsim::tcas {
namespace {

// Copies the state of the user's aircraft and the active multiplayer aircraft into the TCAS
// arrays, one slot per aircraft. User() and Multiplayer() read differently named datarefs into the
// same Aircraft, and Publish() writes that to its slot, adding world coordinates, speeds and the
// texts IdentityOf() finds in the model file. Speeds need the last position, so previous keeps
// state between frames, and carryMotion() must convert it whenever the local origin moves.
// define() has to run before refresh() has any effect.
constexpr int kTargets = 64;
constexpr int kTextBytes = 8;  // flight id and ICAO type, per target
constexpr int kModeSBase = 0xA00000;
constexpr double kFeetPerMetre = 3.28084;
const std::string kPosition = "sim/cockpit2/tcas/targets/position/";
const std::string kTargetsPrefix = "sim/cockpit2/tcas/targets/";
constexpr const char *kCount = "sim/cockpit2/tcas/indicators/tcas_num_acf";
constexpr const char *kOverride = "sim/operation/override/override_TCAS";

// The first nine names must stay in the order of values[] in Publish(), which pairs the two by
// index. The rest are written by name, so their order is free.
constexpr const char *kFloatArrays[] = {"lat", "lon", "ele", "x", "y", "z", "psi", "the", "phi",
                                        "vertical_speed", "V_msc", "gear_deploy", "flap_ratio",
                                        "speedbrake_ratio"};

// What one aircraft shows this frame, read from its own datarefs.
struct Aircraft {
    double x, y, z;
    // The gear value is the first element of the aircraft's gear array, taken to stand for the
    // whole gear.
    float psi, the, phi, gear, flaps, speedbrake;
    int lights;
};

// Bits of the lights field.
enum : int { kBeacon = 1, kLanding = 2, kNavigation = 4, kStrobe = 8, kTaxi = 16 };

// Takes the names in the order beacon, landing, navigation, strobe, taxi, and counts a nonzero
// dataref as on. With beacon and taxi lights on the result is 1 | 16 = 17.
int LightBits(const std::string &prefix, const char *beacon, const char *landing, const char *navigation,
              const char *strobe, const char *taxi) {
    auto on = [&](const char *name, int bit) { return datarefs::get(prefix + name) != 0 ? bit : 0; };
    return on(beacon, kBeacon) | on(landing, kLanding) | on(navigation, kNavigation) | on(strobe, kStrobe) |
           on(taxi, kTaxi);
}

// The values fill Aircraft by position, so their order must follow its fields. Swapping psi and
// theta here would still compile.
Aircraft User() {
    const std::string p = "sim/flightmodel/position/";
    return {datarefs::get(p + "local_x"),
            datarefs::get(p + "local_y"),
            datarefs::get(p + "local_z"),
            static_cast<float>(datarefs::get(p + "psi")),
            static_cast<float>(datarefs::get(p + "theta")),
            static_cast<float>(datarefs::get(p + "phi")),
            static_cast<float>(datarefs::get("sim/aircraft/parts/acf_gear_deploy", 0)),
            static_cast<float>(datarefs::get("sim/flightmodel/controls/flaprat")),
            static_cast<float>(datarefs::get("sim/flightmodel/controls/sbrkrat")),
            LightBits("sim/cockpit/electrical/", "beacon_lights_on", "landing_lights_on", "nav_lights_on",
                      "strobe_lights_on", "taxi_light_on")};
}

// Valid from n = 1, as aircraft 0 has its own names and is read by User(). The pitch suffix is
// "the" here, not "theta".
Aircraft Multiplayer(int n) {
    const std::string p = "sim/multiplayer/position/plane" + std::to_string(n) + "_";
    return {datarefs::get(p + "x"),
            datarefs::get(p + "y"),
            datarefs::get(p + "z"),
            static_cast<float>(datarefs::get(p + "psi")),
            static_cast<float>(datarefs::get(p + "the")),
            static_cast<float>(datarefs::get(p + "phi")),
            static_cast<float>(datarefs::get(p + "gear_deploy", 0)),
            static_cast<float>(datarefs::get(p + "flap_ratio")),
            static_cast<float>(datarefs::get(p + "speedbrake_ratio")),
            LightBits(p, "beacon_lights_on", "landing_lights_on", "nav_lights_on", "strobe_lights_on",
                      "taxi_light_on")};
}

// ICAO type and tail number from the model file's "P acf/_ICAO" and "P acf/_tailnum" lines,
// read once per model.
struct Identity {
    std::string icao, tail;
};

// The entry is made before the file is opened, so a model that cannot be read keeps empty texts
// and is not tried again each frame. The returned reference stays valid as more models are added,
// because a std::map does not move its elements.
const Identity &IdentityOf(const std::string &model) {
    static std::map<std::string, Identity> known;
    auto [it, inserted] = known.try_emplace(model);
    if (!inserted) return it->second;
    std::ifstream in(utf8Path(model));
    for (std::string line; std::getline(in, line);) {
        // Files with CRLF line ends keep the '\r' after getline(), and it would otherwise end up
        // in the published text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // 12 and 15 are the lengths of the two prefixes with their closing blank, so "P acf/_ICAO
        // B738" yields "B738". If a key occurs twice, the later line wins.
        if (line.rfind("P acf/_ICAO ", 0) == 0) it->second.icao = line.substr(12);
        if (line.rfind("P acf/_tailnum ", 0) == 0) it->second.tail = line.substr(15);
    }
    return it->second;
}

// Writes all eight bytes of the target's part, so a shorter text leaves nothing of a longer one
// behind. At most seven characters go in and the last byte is zero: "N12345AB" becomes "N12345A".
// Target 2 starts at byte 16.
void SetText(const std::string &name, int target, const std::string &text) {
    for (int i = 0; i < kTextBytes; ++i)
        datarefs::set(name, i < static_cast<int>(text.size()) && i < kTextBytes - 1 ? text[i] : 0,
                      target * kTextBytes + i);
}

// Where each target stood at the last refresh, for its speeds.
struct Previous {
    bool known = false;
    double x = 0, y = 0, z = 0, time = 0;
};
std::array<Previous, kTargets> previous;

void Publish(int target, const Aircraft &a) {
    double latitude, longitude, elevation;
    XPLMLocalToWorld(a.x, a.y, a.z, &latitude, &longitude, &elevation);
    const double values[] = {latitude, longitude, elevation, a.x, a.y, a.z, a.psi, a.the, a.phi};
    for (int i = 0; i < 9; ++i) datarefs::set(kPosition + kFloatArrays[i], values[i], target);

    // Speeds from the move since the last frame; a second refresh in the same frame keeps them.
    Previous &last = previous[target];
    // A target seen for the first time has no earlier position, so it publishes zero speeds and
    // just stores where it is. For a known target, a dt of 0 skips the block, which also avoids
    // dividing by zero.
    const double dt = simTime() - last.time;
    if (!last.known || dt > 0) {
        double climb = 0, speed = 0;
        if (last.known) {
            const double dx = a.x - last.x, dy = a.y - last.y, dz = a.z - last.z;
            // Climb is in feet per minute, while speed is in metres per second along the full 3-D
            // path. Rising 0.1 m in 0.02 s is 5 m/s, published as about 984 ft/min.
            climb = dy / dt * kFeetPerMetre * 60.0;
            speed = std::sqrt(dx * dx + dy * dy + dz * dz) / dt;
        }
        last = {true, a.x, a.y, a.z, simTime()};
        datarefs::set(kPosition + "vertical_speed", climb, target);
        datarefs::set(kPosition + "V_msc", speed, target);
    }
    datarefs::set(kPosition + "gear_deploy", a.gear, target);
    datarefs::set(kPosition + "flap_ratio", a.flaps, target);
    datarefs::set(kPosition + "speedbrake_ratio", a.speedbrake, target);
    datarefs::set(kPosition + "lights", a.lights, target);
    // Gives each target its own id from its slot number: target 3 gets 0xA00003.
    datarefs::set(kTargetsPrefix + "modeS_id", kModeSBase + target, target);
    const Identity &identity = IdentityOf(world::aircraftModel(target));
    SetText(kTargetsPrefix + "flight_id", target, identity.tail);
    SetText(kTargetsPrefix + "icao_type", target, identity.icao);
}

}  // namespace

void define() {
    datarefs::define(kCount, datarefs::Kind::Int);
    datarefs::define(kOverride, datarefs::Kind::Int);
    for (const char *name : kFloatArrays) datarefs::define(kPosition + name, datarefs::Kind::FloatArray, kTargets);
    datarefs::define(kPosition + "weight_on_wheels", datarefs::Kind::IntArray, kTargets);
    datarefs::define(kPosition + "lights", datarefs::Kind::IntArray, kTargets);
    datarefs::define(kTargetsPrefix + "modeS_id", datarefs::Kind::IntArray, kTargets);
    datarefs::define(kTargetsPrefix + "flight_id", datarefs::Kind::Bytes, kTargets * kTextBytes);
    datarefs::define(kTargetsPrefix + "icao_type", datarefs::Kind::Bytes, kTargets * kTextBytes);
    // Forgets the old positions, so that the first refresh after a new definition reports zero
    // speeds instead of a jump from where aircraft stood before.
    previous = {};
}

// The count includes the user, so 4 means targets 0 to 3. While the override is nonzero nothing is
// written, not even the count, and a plug-in's own values stay. Slots past the count are left as
// they were.
void refresh() {
    if (!datarefs::exists(kCount) || datarefs::get(kOverride) != 0) return;
    const int count = world::activeAircraft();
    datarefs::set(kCount, count);
    Publish(0, User());
    for (int n = 1; n < count && n < kTargets; ++n) Publish(n, Multiplayer(n));
}

// Only the coordinates change; the time stays, so the next speed is measured over the true
// interval. Without this, a 50 km origin shift would look like a 50 km move within one frame.
void carryMotion(const std::function<LocalPosition(const LocalPosition &)> &carry) {
    for (Previous &last : previous) {
        if (!last.known) continue;
        const LocalPosition now = carry({last.x, last.y, last.z});
        last.x = now.x, last.y = now.y, last.z = now.z;
    }
}

}  // namespace xpsim::tcas
