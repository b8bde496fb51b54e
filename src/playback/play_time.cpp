#include "playback/play_time.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/settings.h"

namespace {

// Seconds a due time may be missed by and still count as reached (answers are floats); a
// thousandth of the interval at most.
constexpr double kTimeSlack = 1e-5;
// A frame rate far beyond the simulator's would owe more ticks a call than are worth stepping
// one by one; the rest is dropped rather than kept as a backlog.
constexpr double kMostTicksACall = 1000.0;

bool IsRate(double rate) { return std::isfinite(rate) && rate > 0.0; }

// Seconds between ticks in double precision, negative for flight loops.
double TickSeconds(float frame_rate) {
    if (!std::isfinite(frame_rate) || frame_rate == 0.0f) frame_rate = kDefaultFrameRate;
    if (frame_rate < 0.0f) return frame_rate;
    return 1.0 / frame_rate;
}

}  // namespace

float TickInterval(float frame_rate) {
    return static_cast<float>(std::min(TickSeconds(frame_rate), double{std::numeric_limits<float>::max()}));
}

double PlayableSeconds(double elapsed, bool paused) {
    if (paused || !(elapsed >= 0.0 && elapsed <= kLongestFrame)) return 0.0;
    return elapsed;
}

int32_t TakeDueTicks(TickClock &clock, double seconds, float frame_rate) {
    if (!clock.running) {
        clock.running = true;
        clock.owed = 0.0;
        return 1;
    }
    const double interval = TickSeconds(frame_rate);
    if (interval < 0.0) return 1;
    clock.owed += seconds;
    const double slack = std::min(kTimeSlack, interval * 1e-3);
    const double due = std::floor((clock.owed + slack) / interval);
    if (due < 1.0) return 0;
    if (due > kMostTicksACall) {
        clock.owed = 0.0;
        return static_cast<int32_t>(kMostTicksACall);
    }
    clock.owed = std::fmax(0.0, clock.owed - due * interval);
    return static_cast<int32_t>(due);
}

float SecondsToNextTick(const TickClock &clock, float frame_rate) {
    const double interval = TickSeconds(frame_rate);
    if (interval < 0.0) return static_cast<float>(interval);
    // Less than an interval is ever owed after the ticks that were due.
    return static_cast<float>(std::min(interval - clock.owed, double{std::numeric_limits<float>::max()}));
}

void StopTickClock(TickClock &clock) { clock = TickClock{}; }

double RecordedRate(const FileHeader &header, const FrameRecord *records, size_t count, float frame_rate) {
    if (IsRate(header.recorded_fps)) return header.recorded_fps;
    if (count >= 2) {
        const double span = double{records[count - 1].elapsed_time} - records[0].elapsed_time;
        const double rate = static_cast<double>(count - 1) / span;
        if (IsRate(rate)) return rate;
    }
    return IsRate(frame_rate) ? frame_rate : kDefaultFrameRate;
}
