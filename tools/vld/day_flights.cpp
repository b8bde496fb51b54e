/*
 * Cuts the mixed rows of many aircraft into flights and hands each to the sink. add keeps one open
 * stream per aircraft and holds its newest fix back until the next one shows whether it is an
 * outlier; accept then applies the rules for callsign, rest and landing. close ends a stream at a
 * gap, and closeStale does so for aircraft that no longer send. The caller must finish with
 * closeAll, or the flights still open never reach the sink.
 */
#include "day_flights.h"

#include <algorithm>

#include "geo.h"

namespace vld {

namespace {

constexpr double kMaxClimb = 100.0;  // m/s, beyond any aircraft's climb or dive
constexpr int kAirborneRun = 2;      // fixes in the air in a row that make a flight, not a flipped flag

}  // namespace

// Less than a second counts as one, which avoids dividing by zero. With the default limit of
// 510.45 m/s, fixes 2 s apart may lie up to 1020.9 m from each other. The climb test is a negated
// "greater" because a comparison with NaN is false, so a missing altitude does not condemn a fix.
bool FlightSplitter::plausible(const DayFix &a, const DayFix &b) const {
    const double seconds = std::max(b.time - a.time, 1.0);
    const double metres = SurfaceDistance({a.latitude, a.longitude, 0}, {b.latitude, b.longitude, 0});
    if (metres / seconds > rules_.max_speed) return false;
    return !(std::abs(b.altitude - a.altitude) / seconds > kMaxClimb);  // NaN passes
}

// Takes the best evidence there is: an airborne flag rules rest out, then the velocity decides,
// then the distance from the last kept fix. At 1 m/s, a fix 10 s after the last is at rest within
// 10 m. With no earlier fix either, only a plain ground flag counts, not a missing one.
bool FlightSplitter::atRest(const Open &open, const DayFix &fix) const {
    if (fix.on_ground == 0) return false;
    if (!std::isnan(fix.velocity)) return fix.velocity < rules_.rest_speed;
    if (open.flight.fixes.empty()) return fix.on_ground == 1;
    const DayFix &last = open.flight.fixes.back();
    return SurfaceDistance({last.latitude, last.longitude, 0}, {fix.latitude, fix.longitude, 0}) <
           rules_.rest_speed * (fix.time - last.time);
}

void FlightSplitter::add(const StateVector &row) {
    DayFix fix{row.time,     row.latitude,      row.longitude, row.altitude, row.velocity,
               row.track,    row.vertical_rate, row.on_ground};
    latest_ = std::max(latest_, row.time);
    auto found = open_.find(row.icao24);
    if (found == open_.end()) {
        found = open_.emplace(std::string(row.icao24), Open{}).first;
        found->second.flight.icao24 = row.icao24;
    }
    Open &open = found->second;
    // A position already sent: the archive repeats the last one until a new one comes.
    if (!std::isnan(row.position_time) && row.position_time == open.position_time) {
        ++counts_.duplicates;
        return;
    }
    std::vector<DayFix> &fixes = open.flight.fixes;
    // The held fix is newer than those in the list. A new stream gives minus infinity, so its
    // first row passes through close below, which finds nothing to hand over.
    const double last = open.held ? open.held_fix.time : fixes.empty() ? -INFINITY : fixes.back().time;
    if (fix.time == last) {
        ++counts_.duplicates;
        return;
    }
    // With fixes at 10 and 20 and one held at 30, a row of 15 goes between the first two and 25
    // after them, while 5 is only counted as late.
    if (fix.time < last) {
        // A row that came late, from another hour's file: into its place.
        const auto at = std::lower_bound(fixes.begin(), fixes.end(), fix.time,
                                         [](const DayFix &f, double time) { return f.time < time; });
        if (at == fixes.begin()) ++counts_.late;
        else if (at != fixes.end() && at->time == fix.time) ++counts_.duplicates;
        else fixes.insert(at, fix);
        return;
    }
    if (fix.time - last > rules_.max_gap) close(open);
    // Set after close, which resets the whole stream.
    open.position_time = row.position_time;
    const std::string callsign(row.callsign);
    if (open.held) {
        // The fix held back is an outlier when it strays from both its neighbours.
        const DayFix held = open.held_fix;
        // Say the last fix is at 0 km, the held one 50 km off 10 s later and the new one 1 km off
        // after 20 s: 5000 m/s fails and 50 m/s passes, so the held one goes. If the new fix is
        // out of reach too, the held one stays. Without an earlier fix, the new one alone decides.
        const bool stray = fixes.empty() ? !plausible(held, fix) : !plausible(fixes.back(), held) && plausible(fixes.back(), fix);
        if (stray) ++counts_.outliers;
        else accept(open, held, open.held_callsign);
    }
    open.held = true;
    open.held_fix = fix;
    open.held_callsign = callsign;
}

void FlightSplitter::accept(Open &open, const DayFix &fix, const std::string &callsign) {
    std::vector<DayFix> &fixes = open.flight.fixes;
    // Hands over the fixes before keep_from and leaves the others as the start of the next flight.
    // The marks are reset because they describe, or index, the list before the cut. A piece of
    // fewer than two fixes is dropped.
    auto hand_over = [&](size_t keep_from) {
        DayFlight done{open.flight.icao24, open.flight.callsign,
                       std::vector<DayFix>(fixes.begin(), fixes.begin() + static_cast<long>(keep_from))};
        fixes.erase(fixes.begin(), fixes.begin() + static_cast<long>(keep_from));
        if (done.fixes.size() >= 2) sink_(std::move(done));
        open.moved = false, open.landed = false, open.airborne_run = 0;
        open.rest_start = SIZE_MAX, open.callsign_change = SIZE_MAX;
    };

    // A new callsign is a new flight once a second row confirms it: one garbled row is not.
    if (!callsign.empty() && open.flight.callsign.empty()) {
        open.flight.callsign = callsign;
    } else if (!callsign.empty() && callsign != open.flight.callsign) {
        // The confirming row must follow directly. If fix 10 brings a new callsign and fix 11
        // repeats it, 0 to 9 are handed over and 10 opens the next flight; an empty or the old
        // callsign in between clears the mark.
        if (open.callsign_change != SIZE_MAX && callsign == open.new_callsign) {
            hand_over(open.callsign_change);
            open.flight.callsign = callsign;
            // hand_over cleared this flag, so it is worked out again from the fixes that remain. A
            // missing velocity counts as movement.
            for (const DayFix &f : fixes) open.moved = open.moved || !(f.on_ground != 0 && f.velocity < rules_.rest_speed);
        } else {
            open.callsign_change = fixes.size();
            open.new_callsign = callsign;
        }
    } else {
        open.callsign_change = SIZE_MAX;
    }

    const bool rest = atRest(open, fix);
    if (!open.moved && rest) {
        // Standing before it first moves: only the last of it is kept.
        fixes.assign(1, fix);
        open.callsign_change = SIZE_MAX;
        return;
    }
    // A missing flag changes nothing: 0, -1, 0 is still a run of two, and a ground fix after it is
    // a landing. The flags 1, 0, 1 are none.
    if (fix.on_ground == 0) {
        ++open.airborne_run;
    } else if (fix.on_ground == 1) {
        if (open.airborne_run >= kAirborneRun) open.landed = true;
        open.airborne_run = 0;
    }
    if (rest) {
        if (open.rest_start == SIZE_MAX) {
            // The index this fix gets from the push_back at the end.
            open.rest_start = fixes.size();
        } else if (open.landed && fix.time - fixes[open.rest_start].time >= rules_.parked) {
            // Parked after landing: the flight ends where it stopped; the next one starts here.
            hand_over(open.rest_start + 1);
            fixes.assign(1, fix);
            return;
        }
    } else {
        open.rest_start = SIZE_MAX;
        open.moved = true;
    }
    fixes.push_back(fix);
}

// No later fix will come to judge the held one, so it is measured against the last kept fix alone.
// The stream is left empty but keeps its aircraft, since add goes on using it after a gap.
void FlightSplitter::close(Open &open) {
    if (open.held) {
        const std::vector<DayFix> &fixes = open.flight.fixes;
        if (fixes.empty() || plausible(fixes.back(), open.held_fix)) accept(open, open.held_fix, open.held_callsign);
        else ++counts_.outliers;
        open.held = false;
    }
    DayFlight &flight = open.flight;
    // A stop at the end is kept up to the moment it began.
    if (open.rest_start != SIZE_MAX && open.rest_start + 1 < flight.fixes.size()) flight.fixes.resize(open.rest_start + 1);
    if (flight.fixes.size() >= 2) sink_(DayFlight{flight.icao24, flight.callsign, std::move(flight.fixes)});
    else if (!open.moved && !flight.fixes.empty()) ++counts_.standing;
    const std::string icao24 = flight.icao24;
    open = Open{};
    open.flight.icao24 = icao24;
}

void FlightSplitter::closeStale() {
    // By default 360 s behind the newest row of any aircraft: with that at 10000, streams last
    // heard before 9640 are closed. The lateness leaves time for rows that come out of order.
    const double before = latest_ - rules_.max_gap - rules_.lateness;
    for (auto it = open_.begin(); it != open_.end();) {
        Open &open = it->second;
        const double last = open.held ? open.held_fix.time : open.flight.fixes.empty() ? -INFINITY : open.flight.fixes.back().time;
        if (last < before) {
            close(open);
            it = open_.erase(it);
        } else {
            ++it;
        }
    }
}

void FlightSplitter::closeAll() {
    for (auto &[id, open] : open_) close(open);
    open_.clear();
}

// Nothing goes to the sink and the counts stay as they are. Streams without a single fix are not
// included in the result.
size_t FlightSplitter::dropOpen() {
    const size_t count = std::count_if(open_.begin(), open_.end(), [](const auto &entry) {
        return entry.second.held || !entry.second.flight.fixes.empty();
    });
    open_.clear();
    return count;
}

}  // namespace vld
