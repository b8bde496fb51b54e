/*
 * Writes a CSV file in which the header and the rows are built from the same two column tables, so
 * labels and values stay in step. Opening a trace writes the header; each later row reads the
 * datarefs afresh at the moment of the call. A row has 256 fields: frame, time, 7 for the user and
 * 13 for each of 19 aircraft.
 */
#include "driver/trace.h"

#include <cstdio>
#include <string_view>

#include "host/datarefs.h"
#include "host/host.h"

namespace xpsim {
namespace {

struct Column {
    std::string_view label;
    std::string_view dataref;  // "%d" stands for the aircraft number
    // The element to read when the dataref is an array.
    int index = 0;
};

constexpr Column kUserColumns[] = {
    {"user_lat", "sim/flightmodel/position/latitude"},
    {"user_lon", "sim/flightmodel/position/longitude"},
    {"user_elev", "sim/flightmodel/position/elevation"},
    {"user_x", "sim/flightmodel/position/local_x"},
    {"user_y", "sim/flightmodel/position/local_y"},
    {"user_z", "sim/flightmodel/position/local_z"},
    {"user_psi", "sim/flightmodel/position/psi"},
};

// Adding or moving an entry shifts the columns of every later aircraft, which matters to readers
// that go by position.
constexpr Column kPlaneColumns[] = {
    {"x", "sim/multiplayer/position/plane%d_x"},
    {"y", "sim/multiplayer/position/plane%d_y"},
    {"z", "sim/multiplayer/position/plane%d_z"},
    {"the", "sim/multiplayer/position/plane%d_the"},
    {"psi", "sim/multiplayer/position/plane%d_psi"},
    {"phi", "sim/multiplayer/position/plane%d_phi"},
    {"gear", "sim/multiplayer/position/plane%d_gear_deploy", 0},
    {"flaps", "sim/multiplayer/position/plane%d_flap_ratio"},
    {"taxi", "sim/multiplayer/position/plane%d_taxi_light_on"},
    {"landing", "sim/multiplayer/position/plane%d_landing_lights_on"},
    {"beacon", "sim/multiplayer/position/plane%d_beacon_lights_on"},
    {"nav", "sim/multiplayer/position/plane%d_nav_lights_on"},
    {"strobe", "sim/multiplayer/position/plane%d_strobe_lights_on"},
};

// The pattern must contain "%d", since replace throws when find comes back empty-handed. For plane
// 7, "plane%d_x" becomes "plane7_x".
std::string planeDataref(std::string_view pattern, int plane) {
    std::string name(pattern);
    name.replace(name.find("%d"), 2, std::to_string(plane));
    return name;
}

// Nine significant digits instead of the stream's default six, which would blur a latitude:
// 47.123456789 is written as 47.1234568.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

bool Trace::open(const std::string &path) {
    file_.close();
    // Closing a stream that has no open file sets its fail bit, and this drops it along with
    // errors of an earlier trace.
    file_.clear();
    file_.open(path, std::ios::trunc);
    if (!file_) return false;
    file_ << "frame,time";
    for (const Column &column : kUserColumns) file_ << ',' << column.label;
    for (int plane = 1; plane <= kMultiplayerAircraft; ++plane)
        for (const Column &column : kPlaneColumns) file_ << ",p" << plane << '_' << column.label;
    file_ << '\n';
    return static_cast<bool>(file_);
}

void Trace::close() { file_.close(); }

bool Trace::isOpen() const { return file_.is_open(); }

void Trace::writeRow() {
    // The simulator calls this after every frame, whether or not a trace is running.
    if (!file_.is_open()) return;
    file_ << frameNumber() << ',' << number(simTime());
    for (const Column &column : kUserColumns)
        file_ << ',' << number(datarefs::get(std::string(column.dataref), column.index));
    for (int plane = 1; plane <= kMultiplayerAircraft; ++plane)
        for (const Column &column : kPlaneColumns)
            file_ << ',' << number(datarefs::get(planeDataref(column.dataref, plane), column.index));
    file_ << '\n';
}

}  // namespace xpsim
