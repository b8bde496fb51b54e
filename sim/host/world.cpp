// The user's aircraft position and the time of day.
#include "host/world.h"

#include <XPLMGraphics.h>

#include <cmath>

#include "host/datarefs.h"
#include "host/host.h"
#include "host/planes.h"
#include "host/tcas.h"

namespace xpsim::world {
namespace {

constexpr const char *kZulu = "sim/time/zulu_time_sec";
constexpr const char *kPaused = "sim/time/paused";
constexpr double kSecondsPerDay = 86400.0;

struct Zulu {
    double atStart;      // zulu time at sim time 0, as the clock now runs
    double lastWritten;  // what advance() last wrote, to notice writes of others
    double writtenAt;    // the sim time of that write
};

Zulu zulu{0, 0, 0};

}  // namespace

void setUserPosition(double latitude, double longitude, double elevation, double heading) {
    const std::string position = "sim/flightmodel/position/";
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

void advance() {
    const double stored = datarefs::get(kZulu);
    // A value written since the last frame held at that frame's time.
    if (stored != zulu.lastWritten) zulu.atStart = stored - zulu.writtenAt;
    // The time of day stands while the simulator is paused.
    if (datarefs::get(kPaused) != 0.0) zulu.atStart = stored - simTime();
    const double now = std::fmod(zulu.atStart + simTime(), kSecondsPerDay);
    datarefs::set(kZulu, now);
    zulu.lastWritten = datarefs::get(kZulu);
    zulu.writtenAt = simTime();
    tcas::refresh();
}

void reset() {
    zulu.atStart = config().zuluStartSeconds;
    datarefs::set(kZulu, zulu.atStart);
    zulu.lastWritten = datarefs::get(kZulu);
    zulu.writtenAt = 0;
    const HostConfig &c = config();
    setUserPosition(c.referenceLatitude, c.referenceLongitude, c.referenceElevation, 0.0);
    planes::reset();
    tcas::refresh();
}

}  // namespace xpsim::world
