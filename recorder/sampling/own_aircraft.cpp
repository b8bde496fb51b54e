/*
 * Looks the datarefs up once and then reads them afresh for each record, so BindOwnAircraft has to
 * run before SampleOwnAircraft. The handles of the aircraft's state lie in an array indexed by the
 * playback side's row constants, so that a value is recorded from the dataref which playback names
 * for the same row. The model path is asked of the SDK separately and needs no binding.
 */
#include "recorder/sampling/own_aircraft.h"

#include <XPLMDataAccess.h>
#include <XPLMPlanes.h>
#include <XPLMUtilities.h>

#include <cstring>

#include "playback/datarefs.h"
#include "playback/user_datarefs.h"

namespace {

// The rows of the user's aircraft that a record holds: those before the zulu time.
constexpr int kSampledRows = kUserRowZuluTime;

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
    // Zeroed, so that gear entries the simulator does not supply stay 0.
    FrameRecord r{};
    r.latitude = XPLMGetDatad(latitude);
    r.longitude = XPLMGetDatad(longitude);
    // The dataref is in metres and the record in feet.
    r.altitude = XPLMGetDatad(elevation) * kFeetPerMetre;
    r.local_x = XPLMGetDatad(rows[kUserRowX]);
    r.local_y = XPLMGetDatad(rows[kUserRowY]);
    r.local_z = XPLMGetDatad(rows[kUserRowZ]);
    r.pitch = XPLMGetDataf(rows[kUserRowPitch]);
    r.roll = XPLMGetDataf(rows[kUserRowRoll]);
    r.heading = XPLMGetDataf(rows[kUserRowHeading]);
    XPLMGetDatavf(rows[kUserRowGearDeploy], r.landing_gear, 0, 10);
    r.flaps = XPLMGetDataf(rows[kUserRowFlaps]);
    r.speedbrake = XPLMGetDataf(rows[kUserRowSpeedbrake]);
    r.elevator = XPLMGetDataf(rows[kUserRowYokePitch]);
    r.aileron = XPLMGetDataf(rows[kUserRowYokeRoll]);
    r.rudder = XPLMGetDataf(rows[kUserRowYokeYaw]);
    r.taxi_lights = XPLMGetDatai(rows[kUserRowTaxiLight]);
    r.landing_lights = XPLMGetDatai(rows[kUserRowLandingLights]);
    r.elapsed_time = elapsed_time;
    r.beacon_lights = XPLMGetDatai(rows[kUserRowBeaconLights]);
    r.nav_lights = XPLMGetDatai(rows[kUserRowNavLights]);
    r.strobe_lights = XPLMGetDatai(rows[kUserRowStrobeLights]);
    return r;
}

bool OwnAircraftPath(char (&out)[kAircraftPathSize]) {
    out[0] = '\0';
    char file[256] = {}, path[kPathBufferSize] = {}, root[kPathBufferSize] = {};
    XPLMGetNthAircraftModel(0, file, path);
    XPLMGetSystemPath(root);
    path[sizeof path - 1] = root[sizeof root - 1] = '\0';
    const size_t root_length = std::strlen(root);
    // With root "/sim/", the path "/sim/Aircraft/a.acf" becomes "Aircraft/a.acf". An empty root
    // would match every path, so it counts as a failure; the comparison is case-sensitive.
    if (root_length == 0 || std::strncmp(path, root, root_length) != 0) return false;
    const char *relative = path + root_length;
    // A length equal to the size is too long as well, for the terminator needs a place. The path
    // is copied only after this check, so out is still empty on failure.
    if (std::strlen(relative) >= sizeof out) return false;
    std::strcpy(out, relative);
    // Track headers carry '/' between folders.
    const char separator = XPLMGetDirectorySeparator()[0];
    for (char *c = out; *c != '\0'; ++c)
        if (*c == separator || *c == '\\') *c = '/';
    return true;
}
