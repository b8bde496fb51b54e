/*
 * Starts, stops and describes a day of traffic, all of it held in one global state that the frame
 * code works on. A start builds the new day in a local object, checks each track, sets aside
 * record buffers for the busiest moment and only then replaces the running day. During the day
 * flights borrow those buffers and hand them back when unloaded. A stop restores models and the
 * active aircraft count before it clears the state, because it needs that state to know what to
 * restore.
 */
#include "playback/day_traffic.h"

#include <XPLMPlanes.h>
#include <XPLMUtilities.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "config/log.h"
#include "config/messages.h"
#include "config/plugin_state.h"
#include "playback/day_traffic_state.h"
#include "playback/instance_output.h"
#include "platform/files.h"
#include "playback/plane_access.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "tracks/file_names.h"
#include "tracks/track_file.h"

DayTraffic day_traffic;

namespace {

constexpr int kPathSize = 512;
constexpr double kSecondsPerDay = 86400.0;

// A line of 0 means the fault belongs to no particular line, and the log entry then leaves it out.
void Refuse(const char *why, const char *hint, const char *path, int32_t line) {
    if (line > 0)
        LogFormatted(1, "%s at line %d :: %s", why, line, path);
    else
        LogFormatted(1, "%s :: %s", why, path);
    ReportMessage(kErrorTitle, why, hint);
}

// True when the day was refused; the user has then been told already, so the caller just returns.
bool ReportRefusedDay(const DayFileOutcome &outcome, const char *path) {
    switch (outcome.status) {
    case DayFileStatus::kRead: return false;
    case DayFileStatus::kCannotOpen: Refuse("Unable to Load Day File", "Check that the file exists", path, 0); break;
    case DayFileStatus::kNotADayFile: Refuse("Not a Day File", "File may be corrupt", path, outcome.line); break;
    case DayFileStatus::kUnknownVersion:
        Refuse("Unsupported Day File Version", "Check Log file for details", path, outcome.line);
        break;
    case DayFileStatus::kDamaged: Refuse("Day File Damaged", "File may be corrupt", path, outcome.line); break;
    }
    return true;
}

// The model of field 15 or, without one, the track's own; empty when its file is not there.
std::string ModelPath(const DayFlight &flight, const FileHeader &header) {
    char relative[kAircraftPathSize + 1] = {};
    if (!flight.model.empty()) {
        std::snprintf(relative, sizeof relative, "%s", flight.model.c_str());
    } else {
        // The precision ends the read after kAircraftPathSize characters, so the header's field
        // needs no terminating zero.
        std::snprintf(relative, sizeof relative, "%.*s", kAircraftPathSize, header.aircraft_path);
        if (CheckRelativeName(relative, kAircraftPathSize) != NameProblem::kNone) return {};
    }
    NormaliseSeparators(relative);
    char root[kPathSize] = {};
    XPLMGetSystemPath(root);
    root[kPathSize - 1] = '\0';
    char full[kPathSize];
    // An empty name would otherwise lead to the simulator's folder itself.
    if (relative[0] == '\0' || !BuildFolderPath(root, relative, full, sizeof full)) return {};
    // Opened only to learn whether the file is there.
    FILE *model = OpenRegularFile(full, "r");
    if (model == nullptr) return {};
    std::fclose(model);
    return full;
}

// The header and record count of the flight's track; only version 3 tracks hold the world
// positions a day places its flights by.
bool InspectTrack(const DayFlight &flight, DayFlightState &state) {
    char path[kPathSize];
    if (!BuildFolderPath(plugin_folder_path, flight.track.c_str(), path, sizeof path)) return false;
    // Stored before the file is opened, so that the caller can name the track in its log when the
    // inspection fails.
    state.track_path = path;
    FILE *file = OpenRegularFile(path, "rb");
    if (file == nullptr) return false;
    FileHeader header{};
    int32_t count = 0;
    const bool read = ReadHeaderAndCount(file, kRecordSize, header, count) == TrackFileStatus::kRead;
    std::fclose(file);
    if (!read || header.file_version != 3 || count < 1) return false;
    state.record_count = count;
    state.model_path = ModelPath(flight, header);
    // The flight stays usable: without a model path the frame code leaves the aircraft's model as
    // it is.
    if (state.model_path.empty()) LogFormatted(1, "Day Flight Aircraft Not Found :: %s", path);
    return true;
}

// The most flights active at once over the day, a flight's span wrapping past midnight.
size_t MostFlightsAtOnce(const DayFileData &day, const std::vector<DayFlightState> &states) {
    // Each span is entered twice, a day apart, so that spans meeting after midnight are counted
    // together. A flight from 86000 to 87000 and one from 500 to 600 overlap only through the
    // second one's copy, 86900 to 87000.
    std::vector<std::pair<double, int>> changes;
    for (size_t f = 0; f < day.flights.size(); ++f) {
        if (!states[f].usable) continue;
        const double start = day.flights[f].start_of_day, end = start + day.flights[f].duration;
        for (const double shift : {0.0, kSecondsPerDay}) {
            // Here -1 marks a start and 1 an end. Counting both flights when one ends as another
            // starts agrees with the frame code, where a flight is still active at its full
            // duration.
            changes.push_back({start + shift, -1});
            changes.push_back({end + shift, 1});
        }
    }
    // Ends sort after starts at the same second: both flights are active then.
    std::sort(changes.begin(), changes.end());
    size_t now = 0, most = 0;
    for (const auto &[time, change] : changes) {
        if (change < 0) most = std::max(most, ++now);
        else --now;
    }
    return most;
}

// Three flights at once with a longest track of 5000 records give three buffers of 5000 each, so
// any usable track fits any buffer. On false the traffic is only partly sized and has to be
// dropped.
bool SizeForFlights(DayTraffic &traffic) {
    int32_t longest = 0;
    for (const DayFlightState &state : traffic.flights)
        if (state.usable) longest = std::max(longest, state.record_count);
    const size_t at_once = MostFlightsAtOnce(traffic.day, traffic.flights);
    try {
        traffic.buffers.resize(at_once);
        for (FrameRecords &buffer : traffic.buffers) buffer.reserve(static_cast<size_t>(longest));
        // Room for each buffer index and one candidate per flight, so filling these lists during a
        // frame does not allocate.
        traffic.free_buffers.reserve(at_once);
        traffic.candidates.reserve(traffic.flights.size());
    } catch (const std::bad_alloc &) {
        return false;
    }
    // Pushed from the highest down, because buffers are taken from the back: buffer 0 goes out
    // first.
    for (size_t b = at_once; b-- > 0;) traffic.free_buffers.push_back(static_cast<int32_t>(b));
    LogFormatted(3, "Day Traffic :: %d flights at once, %d records the longest", static_cast<int>(at_once), longest);
    return true;
}

// The null models make the first flight on each aircraft set its model, if it has one.
void ResetAircraft(DayTraffic &traffic) {
    std::fill(std::begin(traffic.flight_on_aircraft), std::end(traffic.flight_on_aircraft), -1);
    std::fill(std::begin(traffic.model_on_aircraft), std::end(traffic.model_on_aircraft), nullptr);
    std::fill(std::begin(traffic.last_output), std::end(traffic.last_output), OutputValues{});
    std::fill(std::begin(traffic.frames), std::end(traffic.frames), CurrentFrame{});
}

}  // namespace

// Safe to repeat, since a flight without buffer or aircraft is left alone. Clearing the buffer
// keeps its capacity, which the next track needs.
void UnloadDayFlight(DayFlightState &flight) {
    if (flight.buffer >= 0) {
        day_traffic.buffers[flight.buffer].clear();
        day_traffic.free_buffers.push_back(flight.buffer);
        flight.buffer = -1;
    }
    // An instance's number is derived from its buffer's index, so it has to be gone before another
    // flight loads into that buffer.
    if (flight.aircraft > 0) {
        if (day_traffic.instances) RemoveInstanceAircraft(flight.aircraft);
        else day_traffic.flight_on_aircraft[flight.aircraft] = -1;
    }
    flight.aircraft = 0;
}

int32_t StartDayTraffic(const char *name) {
    if (!AcceptRelativeName(name, kMaxTrackNameLength)) return 0;
    char path[kPathSize];
    if (!BuildFolderPath(plugin_folder_path, name, path, sizeof path)) return 0;
    DayTraffic next;
    if (ReportRefusedDay(ReadDayFile(path, next.day), path)) return 0;

    // Entry f belongs to flight f of the day file. Unusable flights stay in the list so that the
    // indices keep matching.
    next.flights.resize(next.day.flights.size());
    int32_t usable = 0;
    for (size_t f = 0; f < next.flights.size(); ++f) {
        next.flights[f].usable = InspectTrack(next.day.flights[f], next.flights[f]);
        if (next.flights[f].usable) ++usable;
        else LogFormatted(1, "Day Track Refused :: %s", next.flights[f].track_path.c_str());
    }
    if (usable == 0) {
        Refuse("Day File Holds No Readable Flight", "Check Log file for details", path, 0);
        return 0;
    }
    if (!SizeForFlights(next)) {
        Refuse("Unable to Load Day File", "Not enough memory for this day", path, 0);
        return 0;
    }
    // Nothing below can refuse the day any more, so the old one may go. It has to go before the
    // state is overwritten, as its aircraft and instances are known only from there.
    StopDayTraffic();
    char *no_models[kSlotArraySize + 1] = {};
    AcquirePlanes(no_models);
    TakeMultiplayerAircraft();
    next.file_name = name;
    next.running = true;
    next.instances = InstanceOutputOn();
    // One number for each buffer, counted from kFirstFreeInstanceAircraft.
    if (next.instances) ReserveInstanceAircraft(kFirstFreeInstanceAircraft + static_cast<int32_t>(next.buffers.size()));
    ResetAircraft(next);
    // Once frames run, the flights vector must not be resized: model_on_aircraft keeps the
    // addresses of its model paths.
    day_traffic = std::move(next);
    LogFormatted(2, "Day Traffic Started :: %s, %d of %d flights", name, usable,
                 static_cast<int>(day_traffic.flights.size()));
    return 1;
}

void StopDayTraffic() {
    if (!day_traffic.running) return;
    if (day_traffic.instances)
        for (DayFlightState &flight : day_traffic.flights)
            if (flight.aircraft > 0) RemoveInstanceAircraft(flight.aircraft);
    // The slots' aircraft fly their own models again.
    for (int32_t a = 1; a < kMaxAircraft && a < kSlotArraySize; ++a) {
        const TrackSlot &slot = slots[a];
        // Passes over aircraft the day gave no model and slots with no track or model path to
        // return to.
        if (day_traffic.model_on_aircraft[a] == nullptr || slot.track_records.empty() ||
            slot.slot_aircraft_path[0] == '\0')
            continue;
        if (AircraftModelDiffers(a, slot.slot_aircraft_path) != 0) XPLMSetAircraftModel(a, slot.slot_aircraft_path);
    }
    // Frames store the count they set, which is at least 1; a negative value means there is none
    // to undo.
    if (day_traffic.active_count_set >= 0) XPLMSetActiveAircraftCount(CountAircraftBounded());
    LogFormatted(2, "Day Traffic Stopped :: %s", day_traffic.file_name.c_str());
    // Clears the running flag before the slots write their frames again.
    day_traffic = DayTraffic{};
    if (track_file_loaded) OutputFrames(0);
}

bool DayTrafficRunning() { return day_traffic.running; }

DayTrafficSummary SummariseDayTraffic() {
    // The texts point into the running day and are invalid once it is stopped or replaced.
    const DayTraffic &t = day_traffic;
    return {t.file_name.c_str(), t.day.date.c_str(), t.time_of_day, t.active_flights, t.aircraft_shown,
            static_cast<int32_t>(t.flights.size())};
}

// The index is not checked; it has to be one of the running day's flights, as NearestActiveFlights
// gives them.
const DayFlight &DayFlightInfo(int32_t flight) { return day_traffic.day.flights[static_cast<size_t>(flight)]; }
double DayFlightDistance(int32_t flight) { return day_traffic.flights[static_cast<size_t>(flight)].distance; }
double DayFlightAltitude(int32_t flight) { return day_traffic.flights[static_cast<size_t>(flight)].altitude; }

// Aircraft 0, the user's, answers -1, and so does every aircraft while the day is drawn with
// instances, which are not entered in this table.
int32_t DayFlightOnAircraft(int32_t aircraft) {
    if (!day_traffic.running || aircraft < 1 || aircraft >= kMaxAircraft) return -1;
    return day_traffic.flight_on_aircraft[aircraft];
}

// Expects 0 to kMaxAircraft - 1, unchecked. The next frame overwrites what the reference shows.
const CurrentFrame &DayAircraftFrame(int32_t aircraft) { return day_traffic.frames[aircraft]; }
