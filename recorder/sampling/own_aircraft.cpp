#include "sampling/own_aircraft.h"

#include <XPLMDataAccess.h>
#include <XPLMPlanes.h>
#include <XPLMUtilities.h>

#include <cstring>

#include "playback/datarefs.h"
#include "playback/user_datarefs.h"

namespace {

enum Row {
    kLocalX,
    kLocalY,
    kLocalZ,
    kTheta,
    kPhi,
    kPsi,
    kGear,
    kFlaps,
    kSpeedbrake,
    kYokePitch,
    kYokeRoll,
    kYokeYaw,
    kTaxi,
    kLanding,
    kBeacon,
    kNav,
    kStrobe,
    kSampledRows,
};
static_assert(int{kPhi} == int{kUserRowRoll} && int{kPsi} == int{kUserRowHeading});

XPLMDataRef rows[kSampledRows];
XPLMDataRef latitude, longitude, elevation;

// What the SDK's path answers fill.
constexpr size_t kPathBufferSize = 512;

}  // namespace

void BindOwnAircraft() {
    for (int row = 0; row < kSampledRows; ++row) rows[row] = FindDataRefLogged(kUserDatarefNames[row]);
    latitude = FindDataRefLogged("sim/flightmodel/position/latitude");
    longitude = FindDataRefLogged("sim/flightmodel/position/longitude");
    elevation = FindDataRefLogged("sim/flightmodel/position/elevation");
}

FrameRecord SampleOwnAircraft(float elapsed_time) {
    FrameRecord r{};
    r.latitude = XPLMGetDatad(latitude);
    r.longitude = XPLMGetDatad(longitude);
    r.altitude = XPLMGetDatad(elevation) * kFeetPerMetre;
    r.local_x = XPLMGetDatad(rows[kLocalX]);
    r.local_y = XPLMGetDatad(rows[kLocalY]);
    r.local_z = XPLMGetDatad(rows[kLocalZ]);
    r.pitch = XPLMGetDataf(rows[kTheta]);
    r.roll = XPLMGetDataf(rows[kPhi]);
    r.heading = XPLMGetDataf(rows[kPsi]);
    XPLMGetDatavf(rows[kGear], r.landing_gear, 0, 10);
    r.flaps = XPLMGetDataf(rows[kFlaps]);
    r.speedbrake = XPLMGetDataf(rows[kSpeedbrake]);
    r.elevator = XPLMGetDataf(rows[kYokePitch]);
    r.aileron = XPLMGetDataf(rows[kYokeRoll]);
    r.rudder = XPLMGetDataf(rows[kYokeYaw]);
    r.taxi_lights = XPLMGetDatai(rows[kTaxi]);
    r.landing_lights = XPLMGetDatai(rows[kLanding]);
    r.elapsed_time = elapsed_time;
    r.beacon_lights = XPLMGetDatai(rows[kBeacon]);
    r.nav_lights = XPLMGetDatai(rows[kNav]);
    r.strobe_lights = XPLMGetDatai(rows[kStrobe]);
    return r;
}

bool OwnAircraftPath(char (&out)[kAircraftPathSize]) {
    out[0] = '\0';
    char file[256] = {}, path[kPathBufferSize] = {}, root[kPathBufferSize] = {};
    XPLMGetNthAircraftModel(0, file, path);
    XPLMGetSystemPath(root);
    path[sizeof path - 1] = root[sizeof root - 1] = '\0';
    const size_t root_length = std::strlen(root);
    if (root_length == 0 || std::strncmp(path, root, root_length) != 0) return false;
    const char *relative = path + root_length;
    if (std::strlen(relative) >= sizeof out) return false;
    std::strcpy(out, relative);
    // Track headers carry '/' between folders.
    const char separator = XPLMGetDirectorySeparator()[0];
    for (char *c = out; *c != '\0'; ++c)
        if (*c == separator || *c == '\\') *c = '/';
    return true;
}
