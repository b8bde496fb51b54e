// One aircraft's stream of state vectors cut into flights, as the rows come: at a gap, at a
// change of callsign, and at a stop after a landing. Only the flights open at once are held.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "state_vectors.h"

namespace vld {

// A state vector as a flight keeps it.
struct DayFix {
    double time;
    double latitude, longitude;
    double altitude;       // metres, NaN when not given
    double velocity;       // m/s, NaN when not given
    double track;          // degrees, NaN when not given
    double vertical_rate;  // m/s, NaN when not given
    int32_t on_ground;     // 1, 0, or -1 when not given
};

struct DayFlight {
    std::string icao24, callsign;
    std::vector<DayFix> fixes;
};

struct SplitRules {
    double max_gap = 300.0;       // seconds without a fix that end a flight
    double parked = 120.0;        // seconds at rest after a landing that end it
    double rest_speed = 1.0;      // m/s: slower is at rest
    double max_speed = 1.5 * 340.3;  // m/s: one and a half times the speed of sound
    double lateness = 60.0;       // seconds a row may come after later rows of other aircraft
};

// Counts of what the splitting left out, for the user.
struct SplitCounts {
    size_t outliers = 0, duplicates = 0, late = 0;
    size_t standing = 0;  // streams that never moved
};

class FlightSplitter {
public:
    using Sink = std::function<void(DayFlight &&)>;
    FlightSplitter(const SplitRules &rules, Sink sink) : rules_(rules), sink_(std::move(sink)) {}

    void add(const StateVector &row);
    // Hands over the flights with no fix for longer than a gap before the latest row.
    void closeStale();
    // Hands over every flight still open.
    void closeAll();
    // Forgets the open flights, which a damaged part leaves incomplete; how many.
    size_t dropOpen();

    const SplitCounts &counts() const { return counts_; }
    size_t open() const { return open_.size(); }

private:
    struct Open {
        DayFlight flight;
        bool held = false;      // a fix waiting for the next one to confirm it is no outlier
        DayFix held_fix{};
        std::string held_callsign;
        double position_time = NAN;
        bool moved = false;     // left its first position
        int airborne_run = 0;   // consecutive fixes in the air
        bool landed = false;    // on the ground after flying
        size_t rest_start = SIZE_MAX;  // first fix of the current stop
        size_t callsign_change = SIZE_MAX;  // first fix of a new callsign, until a second confirms it
        std::string new_callsign;
    };

    void accept(Open &open, const DayFix &fix, const std::string &callsign);
    void flushHeld(Open &open);
    void close(Open &open);
    bool plausible(const DayFix &a, const DayFix &b) const;
    bool atRest(const Open &open, const DayFix &fix) const;

    SplitRules rules_;
    Sink sink_;
    std::map<std::string, Open, std::less<>> open_;
    SplitCounts counts_;
    double latest_ = -INFINITY;
};

}  // namespace vld
