/*
 * Reads the TCAS arrays in bulk into one static buffer, then picks out the targets within the
 * radius and turns each into a sample. BindTraffic has to run first and also marks the buffered
 * texts as unread. A pass fetches the count, then the numbers and addresses, then the texts if
 * needed, because the text check compares the new addresses with those of the last text read. The
 * buffer is shared by all calls, so passes must not overlap.
 */
#include "recorder/sampling/traffic.h"

#include <XPLMDataAccess.h>
#include <XPLMGraphics.h>

#include <cmath>
#include <cstring>
#include <string>

#include "playback/datarefs.h"

namespace {

constexpr double kMetresPerNauticalMile = 1852.0;

// The names below stand in this order, and kFloatArrays is their count; an added array needs its
// place in both.
enum FloatArray { kX, kY, kZ, kPsi, kThe, kPhi, kGear, kFlaps, kSpeedbrake, kFloatArrays };
constexpr const char *kFloatNames[kFloatArrays] = {
    "x", "y", "z", "psi", "the", "phi", "gear_deploy", "flap_ratio", "speedbrake_ratio",
};

// Bits of the lights field.
enum : int { kBeacon = 1, kLanding = 2, kNavigation = 4, kStrobe = 8, kTaxi = 16 };

XPLMDataRef count_ref, lights_ref, mode_s_ref, flight_id_ref, icao_type_ref, user_x, user_z;
XPLMDataRef float_refs[kFloatArrays];

// Read once per sampling pass, but for the identity texts: those are read again only when the
// targets change (their number or an address), as they stay with a target.
struct Arrays {
    float floats[kFloatArrays][kTcasTargets];
    int lights[kTcasTargets], mode_s[kTcasTargets];
    char flight_id[kTcasTargets * kTcasTextSize], icao_type[kTcasTargets * kTcasTextSize];
    int texts_targets = 0;  // the targets the texts were read for, 0 when none are
    int texts_mode_s[kTcasTargets];
};
Arrays arrays;

void ReadTextsWhenTargetsChanged(int targets) {
    // The texts are stale after a change of number, address or order, since the addresses are
    // compared slot by slot. A stored count of 0 never matches, as the caller passes at least 2.
    if (targets == arrays.texts_targets &&
        std::memcmp(arrays.mode_s, arrays.texts_mode_s, sizeof(int) * static_cast<size_t>(targets)) == 0)
        return;
    // Clears what a shorter read would leave of earlier targets.
    std::memset(arrays.flight_id, 0, sizeof arrays.flight_id);
    std::memset(arrays.icao_type, 0, sizeof arrays.icao_type);
    XPLMGetDatab(flight_id_ref, arrays.flight_id, 0, targets * kTcasTextSize);
    XPLMGetDatab(icao_type_ref, arrays.icao_type, 0, targets * kTcasTextSize);
    std::memcpy(arrays.texts_mode_s, arrays.mode_s, sizeof(int) * static_cast<size_t>(targets));
    arrays.texts_targets = targets;
}

void CopyText(char (&out)[kTcasTextSize + 1], const char *all, int target) {
    // The texts lie end to end, and a full one has no terminator: target 3 takes bytes 24 to 31,
    // and its copy is closed below.
    std::memcpy(out, all + target * kTcasTextSize, kTcasTextSize);
    out[kTcasTextSize] = '\0';
}

FrameRecord RecordOf(int t, float elapsed_time) {
    const auto value = [t](FloatArray which) { return arrays.floats[which][t]; };
    FrameRecord r{};
    r.local_x = value(kX);
    r.local_y = value(kY);
    r.local_z = value(kZ);
    // From the local position in double precision rather than the arrays' single-precision degrees.
    double elevation = 0;
    XPLMLocalToWorld(r.local_x, r.local_y, r.local_z, &r.latitude, &r.longitude, &elevation);
    r.altitude = elevation * kFeetPerMetre;
    r.pitch = value(kThe);
    r.roll = value(kPhi);
    r.heading = value(kPsi);
    // The arrays hold one gear value a target, so every leg gets the same.
    for (float &gear : r.landing_gear) gear = value(kGear);
    r.flaps = value(kFlaps);
    r.speedbrake = value(kSpeedbrake);
    // For example, 18 is 2 + 16: landing and taxi lights on, the others off.
    const int lights = arrays.lights[t];
    r.taxi_lights = (lights & kTaxi) != 0;
    r.landing_lights = (lights & kLanding) != 0;
    r.elapsed_time = elapsed_time;
    r.beacon_lights = (lights & kBeacon) != 0;
    r.nav_lights = (lights & kNavigation) != 0;
    r.strobe_lights = (lights & kStrobe) != 0;
    return r;
}

}  // namespace

void BindTraffic() {
    // Forces the texts to be read again at the next pass that finds traffic.
    arrays.texts_targets = 0;
    const std::string position = "sim/cockpit2/tcas/targets/position/";
    count_ref = FindDataRefLogged("sim/cockpit2/tcas/indicators/tcas_num_acf");
    for (int i = 0; i < kFloatArrays; ++i) float_refs[i] = FindDataRefLogged((position + kFloatNames[i]).c_str());
    lights_ref = FindDataRefLogged((position + "lights").c_str());
    mode_s_ref = FindDataRefLogged("sim/cockpit2/tcas/targets/modeS_id");
    flight_id_ref = FindDataRefLogged("sim/cockpit2/tcas/targets/flight_id");
    icao_type_ref = FindDataRefLogged("sim/cockpit2/tcas/targets/icao_type");
    user_x = FindDataRefLogged("sim/flightmodel/position/local_x");
    user_z = FindDataRefLogged("sim/flightmodel/position/local_z");
}

void SampleTraffic(float elapsed_time, float radius_nm, std::vector<TrafficSample> &out) {
    out.clear();
    // Without the arrays (a simulator before 11.50) there is no traffic to see.
    const int count = count_ref != nullptr ? XPLMGetDatai(count_ref) : 0;
    // A count of 70 is cut to 64, the room in the buffer.
    const int targets = count < kTcasTargets ? count : kTcasTargets;
    // Place 0 is the user's aircraft, so a count of 1 means no traffic.
    if (targets <= 1) return;
    for (int i = 0; i < kFloatArrays; ++i) XPLMGetDatavf(float_refs[i], arrays.floats[i], 0, targets);
    XPLMGetDatavi(lights_ref, arrays.lights, 0, targets);
    XPLMGetDatavi(mode_s_ref, arrays.mode_s, 0, targets);
    ReadTextsWhenTargetsChanged(targets);

    const double radius = radius_nm * kMetresPerNauticalMile;
    const double ux = XPLMGetDatad(user_x), uz = XPLMGetDatad(user_z);
    for (int t = 1; t < targets; ++t) {
        const double dx = arrays.floats[kX][t] - ux, dz = arrays.floats[kZ][t] - uz;
        // Height plays no part. At 10 nautical miles the limit is 18520 m, and a target exactly on
        // it is kept.
        if (std::sqrt(dx * dx + dz * dz) > radius) continue;
        TrafficSample sample{};
        sample.target = t;
        sample.mode_s = arrays.mode_s[t];
        CopyText(sample.flight_id, arrays.flight_id, t);
        CopyText(sample.icao_type, arrays.icao_type, t);
        sample.record = RecordOf(t, elapsed_time);
        out.push_back(sample);
    }
}
