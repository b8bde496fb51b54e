/*
 * Writes the plug-in's aircraft into the simulator's TCAS arrays. BindTcasTargets must run first,
 * as publishing does nothing until the override and the count are found. Publishing turns the list
 * of targets into one array per field and writes each in a single call. The overriding flag
 * remembers that the arrays were taken, so they are taken once and handed back only if held.
 */
#include "playback/tcas_targets.h"

#include <XPLMDataAccess.h>
#include <XPLMGraphics.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The order is shared with kFieldNames and with row in PublishTcasTargets; a new field goes at the
// same place in all three, before kFields.
enum Field { kLat, kLon, kEle, kX, kY, kZ, kPsi, kThe, kPhi, kClimb, kSpeed, kGear, kFlaps, kSpeedbrake, kFields };
constexpr const char *kFieldNames[kFields] = {
    "lat", "lon", "ele", "x", "y", "z", "psi", "the", "phi", "vertical_speed", "V_msc", "gear_deploy",
    "flap_ratio", "speedbrake_ratio"};
constexpr int kTextBytes = 8;

XPLMDataRef override_tcas = nullptr, target_count = nullptr;
XPLMDataRef fields[kFields] = {};
XPLMDataRef lights = nullptr, on_ground = nullptr, mode_s = nullptr, flight_id = nullptr, icao_type = nullptr;
bool overriding = false;

}  // namespace

void BindTcasTargets() {
    override_tcas = XPLMFindDataRef("sim/operation/override/override_TCAS");
    target_count = XPLMFindDataRef("sim/cockpit2/tcas/indicators/tcas_num_acf");
    char name[96];
    for (int f = 0; f < kFields; ++f) {
        std::snprintf(name, sizeof name, "sim/cockpit2/tcas/targets/position/%s", kFieldNames[f]);
        fields[f] = XPLMFindDataRef(name);
    }
    lights = XPLMFindDataRef("sim/cockpit2/tcas/targets/position/lights");
    on_ground = XPLMFindDataRef("sim/cockpit2/tcas/targets/position/weight_on_wheels");
    mode_s = XPLMFindDataRef("sim/cockpit2/tcas/targets/modeS_id");
    flight_id = XPLMFindDataRef("sim/cockpit2/tcas/targets/flight_id");
    icao_type = XPLMFindDataRef("sim/cockpit2/tcas/targets/icao_type");
}

void PublishTcasTargets(const TcasTarget *targets, int count) {
    if (override_tcas == nullptr || target_count == nullptr) return;
    // The local arrays below have room for kTcasTargets, so 70 targets are cut to the first 63. A
    // count of 0 still takes the arrays over and reports the user's aircraft alone.
    count = std::clamp(count, 0, kTcasTargets);
    // The override goes on before the arrays are written, because the simulator fills them itself
    // while it is off.
    if (!overriding) XPLMSetDatai(override_tcas, 1);
    overriding = true;
    // Field first, target second: values[f] is then one unbroken run that can be handed over
    // whole.
    float values[kFields][kTcasTargets];
    int lights_of[kTcasTargets], ground_of[kTcasTargets], mode_s_of[kTcasTargets];
    char ids[kTcasTargets * kTextBytes], types[kTcasTargets * kTextBytes];
    for (int i = 0; i < count; ++i) {
        const TcasTarget &t = targets[i];
        double latitude = t.latitude, longitude = t.longitude, elevation = t.elevation;
        if (!t.world_known) XPLMLocalToWorld(t.x, t.y, t.z, &latitude, &longitude, &elevation);
        const float row[kFields] = {float(latitude), float(longitude), float(elevation), float(t.x), float(t.y),
                                    float(t.z), t.heading, t.pitch, t.roll, t.climb_fpm, t.speed_ms, t.gear,
                                    t.flaps, t.speedbrake};
        for (int f = 0; f < kFields; ++f) values[f][i] = row[f];
        lights_of[i] = t.lights;
        ground_of[i] = t.on_ground;
        mode_s_of[i] = static_cast<int>(t.mode_s);
        // All 8 bytes are copied, so a text that fills its field needs no terminator.
        std::memcpy(ids + i * kTextBytes, t.flight_id, kTextBytes);
        std::memcpy(types + i * kTextBytes, t.icao_type, kTextBytes);
    }
    // Element 0 stays the user's own aircraft.
    for (int f = 0; f < kFields; ++f)
        if (fields[f] != nullptr) XPLMSetDatavf(fields[f], values[f], 1, count);
    if (lights != nullptr) XPLMSetDatavi(lights, lights_of, 1, count);
    if (on_ground != nullptr) XPLMSetDatavi(on_ground, ground_of, 1, count);
    if (mode_s != nullptr) XPLMSetDatavi(mode_s, mode_s_of, 1, count);
    // Offsets and lengths are in bytes here: 3 targets fill bytes 8 to 31, after the 8 of element
    // 0.
    if (flight_id != nullptr) XPLMSetDatab(flight_id, ids, kTextBytes, count * kTextBytes);
    if (icao_type != nullptr) XPLMSetDatab(icao_type, types, kTextBytes, count * kTextBytes);
    // The count includes the user's aircraft, so 3 targets give 4.
    XPLMSetDatai(target_count, count + 1);
}

void ReleaseTcasTargets() {
    // Without a takeover nothing is written, so a repeated release has no effect.
    if (overriding && override_tcas != nullptr) XPLMSetDatai(override_tcas, 0);
    overriding = false;
}
