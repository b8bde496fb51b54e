// The user's aircraft position and the time of day.
#include "host/world.h"

#include <XPLMGraphics.h>

#include <algorithm>
#include <cmath>

#include "host/datarefs.h"
#include "host/host.h"
#include "host/local_frame.h"
#include "host/planes.h"
#include "host/tcas.h"

namespace xpsim::world {
namespace {

// Keeps the user's position, the local origin and the time of day consistent in their datarefs.
// reset() sets the start state, advance() runs the clock once per frame, and recentreOnUser()
// moves the origin and converts the stored local positions to match. Local coordinates mean
// something only against the current origin, so the origin is always changed before positions are
// written. The three finish with tcas::refresh(), so that the targets show the new state.
constexpr const char *kZulu = "sim/time/zulu_time_sec";
constexpr const char *kPaused = "sim/time/paused";
constexpr const char *kSimSpeed = "sim/time/sim_speed";
constexpr double kSecondsPerDay = 86400.0;
constexpr int kMultiplayerAircraft = 19;
const std::string kPosition = "sim/flightmodel/position/";

// The dataref is single precision, so the running time is kept here in double; adding small frame
// steps to the rounded value would build up an error.
struct Zulu {
    double now;          // the time of day, unrounded
    double lastWritten;  // what advance() last wrote, to notice writes of others
    double writtenAt;    // the sim time of that write
};

Zulu zulu{0, 0, 0};

void publishOrigin() {
    const WorldPosition &origin = local_frame::current().origin();
    datarefs::set(kPosition + "lat_ref", origin.latitude);
    datarefs::set(kPosition + "lon_ref", origin.longitude);
}

// An aircraft nothing has placed yet stands at the origin; it stays there.
void carryMultiplayerAircraft(const LocalFrame &old) {
    // Covers all 19 slots, whether or not they are active now.
    for (int n = 1; n <= kMultiplayerAircraft; ++n) {
        const std::string p = "sim/multiplayer/position/plane" + std::to_string(n) + "_";
        const LocalPosition was{datarefs::get(p + "x"), datarefs::get(p + "y"), datarefs::get(p + "z")};
        if (was.x == 0 && was.y == 0 && was.z == 0) continue;
        const LocalPosition now = local_frame::current().toLocal(old.toWorld(was));
        datarefs::set(p + "x", now.x);
        datarefs::set(p + "y", now.y);
        datarefs::set(p + "z", now.z);
    }
}

}  // namespace

// The local position is derived from the world position through the current frame, so a caller
// that moves the origin must do that first.
void setUserPosition(double latitude, double longitude, double elevation, double heading) {
    const std::string &position = kPosition;
    datarefs::set(position + "latitude", latitude);
    datarefs::set(position + "longitude", longitude);
    datarefs::set(position + "elevation", elevation);
    datarefs::set(position + "psi", heading);
    double x, y, z;
    XPLMWorldToLocal(latitude, longitude, elevation, &x, &y, &z);
    datarefs::set(position + "local_x", x);
    datarefs::set(position + "local_y", y);
    datarefs::set(position + "local_z", z);
}

bool recentreOnUser(std::initializer_list<LocalPosition *> carried) {
    const double limit = config().originShiftMetres;
    // Only the horizontal distance counts, so height never triggers a move. With a limit of 50000,
    // a user at x = 30000, z = 40000 is exactly 50000 m away and the origin stays.
    if (limit <= 0 || std::hypot(datarefs::get(kPosition + "local_x"), datarefs::get(kPosition + "local_z")) <= limit)
        return false;
    const WorldPosition &was = local_frame::current().origin();
    // The old frame is built before moveOrigin(), since the conversions below go from old local to
    // world and from there to new local.
    const LocalFrame old(was.latitude, was.longitude, was.elevation);
    local_frame::moveOrigin(datarefs::get(kPosition + "latitude"), datarefs::get(kPosition + "longitude"));
    carryMultiplayerAircraft(old);
    for (LocalPosition *point : carried) *point = local_frame::current().toLocal(old.toWorld(*point));
    tcas::carryMotion([&old](const LocalPosition &p) { return local_frame::current().toLocal(old.toWorld(p)); });
    // The user's world position is the fixed point here; rewriting it recomputes local_x, local_y
    // and local_z in the new frame.
    setUserPosition(datarefs::get(kPosition + "latitude"), datarefs::get(kPosition + "longitude"),
                    datarefs::get(kPosition + "elevation"), datarefs::get(kPosition + "psi"));
    publishOrigin();
    tcas::refresh();
    return true;
}

void advance() {
    const double stored = datarefs::get(kZulu);
    // A value written since the last frame (a time jump) held at that frame's time.
    if (stored != zulu.lastWritten) zulu.now = stored;
    // The time of day stands while the simulator is paused and runs at the simulation rate.
    const double rate = std::max(datarefs::get(kSimSpeed), 0.0);
    // Measured from the last write, so a second call in the same frame adds 0. At rate 4 and 60
    // frames a second a frame adds 4/60 s.
    if (datarefs::get(kPaused) == 0.0) zulu.now += (simTime() - zulu.writtenAt) * rate;
    // The double fmod brings negative times into the day as well: -10 becomes 86390, and 86405
    // becomes 5.
    zulu.now = std::fmod(std::fmod(zulu.now, kSecondsPerDay) + kSecondsPerDay, kSecondsPerDay);
    datarefs::set(kZulu, zulu.now);
    // Reads the value back because the dataref rounds it. Compared with the unrounded time, the
    // next frame would mistake that rounding for a write by someone else.
    zulu.lastWritten = datarefs::get(kZulu);
    // Updated while paused too, so the paused stretch is not added when time runs on.
    zulu.writtenAt = simTime();
    tcas::refresh();
}

void reset() {
    zulu.now = config().zuluStartSeconds;
    datarefs::set(kZulu, zulu.now);
    zulu.lastWritten = datarefs::get(kZulu);
    zulu.writtenAt = 0;
    const HostConfig &c = config();
    // The frame must be back at its start before setUserPosition() converts with it. The planes
    // follow, and the TCAS refresh comes last because it reads both positions and models.
    local_frame::reset();
    publishOrigin();
    setUserPosition(c.referenceLatitude, c.referenceLongitude, c.referenceElevation, 0.0);
    planes::reset();
    tcas::refresh();
}

}  // namespace xpsim::world
