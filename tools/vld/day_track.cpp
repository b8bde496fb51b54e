#include "day_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geo.h"

namespace vld {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kLowHeight = 300.0;     // metres above the field: still arriving or departing
constexpr double kClimbedAway = 100.0;   // metres above its lowest point

struct Vector2 {
    double east, north;
};

struct Place {
    double east, north, up;  // in the local frame
};

// Low enough to be landing or taking off, at this field or another of the area.
bool Low(const DayFix &fix, const Airfield &field) { return fix.altitude - field.elevation < kLowHeight; }

// Cubic Hermite basis on [0, 1].
struct Hermite {
    double h00, h10, h01, h11;
    explicit Hermite(double s)
        : h00(2 * s * s * s - 3 * s * s + 1), h10(s * s * s - 2 * s * s + s), h01(-2 * s * s * s + 3 * s * s),
          h11(s * s * s - s * s) {}
    double at(double a, double slope_a, double b, double slope_b, double seconds) const {
        return h00 * a + h10 * seconds * slope_a + h01 * b + h11 * seconds * slope_b;
    }
};

}  // namespace

const char *PhaseName(Phase phase) {
    switch (phase) {
        case Phase::kArrival: return "arrival";
        case Phase::kDeparture: return "departure";
        case Phase::kOverflight: return "overflight";
        case Phase::kLocal: return "local";
        case Phase::kTaxi: return "taxi";
    }
    return "";
}

void SmoothGroundFlags(std::vector<DayFix> &fixes) {
    for (size_t i = 1; i + 1 < fixes.size(); ++i) {
        const int before = fixes[i - 1].on_ground, after = fixes[i + 1].on_ground;
        if (before >= 0 && before == after && fixes[i].on_ground != before) fixes[i].on_ground = before;
    }
}

bool Flies(const std::vector<DayFix> &fixes) {
    for (size_t i = 1; i < fixes.size(); ++i)
        if (fixes[i - 1].on_ground == 0 && fixes[i].on_ground == 0) return true;
    return false;
}

double Travel(const std::vector<DayFix> &fixes) {
    double farthest = 0;
    for (const DayFix &f : fixes)
        farthest = std::max(farthest, SurfaceDistance({fixes.front().latitude, fixes.front().longitude, 0},
                                                      {f.latitude, f.longitude, 0}));
    return farthest;
}

Phase ClassifyPhase(const std::vector<DayFix> &fixes, const Airfield &field) {
    int takeoffs = 0, landings = 0, last = -1;
    bool ground = false, air = false;
    for (const DayFix &f : fixes) {
        if (f.on_ground < 0) continue;
        ground = ground || f.on_ground == 1;
        air = air || f.on_ground == 0;
        if (last == 1 && f.on_ground == 0) ++takeoffs;
        if (last == 0 && f.on_ground == 1) ++landings;
        last = f.on_ground;
    }
    if (!air) return Phase::kTaxi;
    if (!ground) {
        // Sampled every 10 s, a touch-and-go or the last seconds before the receivers lose
        // sight can lie between the fixes: low near the field is where it came down.
        size_t lowest = 0;
        for (size_t i = 0; i < fixes.size(); ++i)
            if (fixes[i].altitude < fixes[lowest].altitude || std::isnan(fixes[lowest].altitude)) lowest = i;
        if (!Low(fixes[lowest], field)) return Phase::kOverflight;
        const bool came_down = fixes.front().altitude - fixes[lowest].altitude > kClimbedAway;
        const bool climbed_away = fixes.back().altitude - fixes[lowest].altitude > kClimbedAway;
        if (came_down && !climbed_away) return Phase::kArrival;
        if (climbed_away && !came_down) return Phase::kDeparture;
        return Phase::kLocal;
    }
    if (takeoffs > 0 && landings > 0) return Phase::kLocal;
    return landings > 0 ? Phase::kArrival : Phase::kDeparture;
}

std::vector<Fix> Resample(const std::vector<DayFix> &fixes, double field_elevation, const xpsim::LocalFrame &frame,
                          double rate) {
    const size_t n = fixes.size();
    // Altitudes: the field's on the ground; a missing one in the air from its neighbours.
    std::vector<double> height(n);
    for (size_t i = 0; i < n; ++i) height[i] = fixes[i].on_ground == 1 ? field_elevation : fixes[i].altitude;
    for (size_t i = 0; i < n; ++i) {
        if (!std::isnan(height[i])) continue;
        size_t before = i, after = i;
        while (before > 0 && std::isnan(height[before])) --before;
        while (after + 1 < n && std::isnan(height[after])) ++after;
        const bool has_before = !std::isnan(height[before]), has_after = !std::isnan(height[after]);
        if (has_before && has_after) {
            const double f = (fixes[i].time - fixes[before].time) / (fixes[after].time - fixes[before].time);
            height[i] = height[before] + (height[after] - height[before]) * f;
        } else {
            height[i] = has_before ? height[before] : has_after ? height[after] : field_elevation;
        }
    }
    std::vector<Place> place(n);
    for (size_t i = 0; i < n; ++i) {
        const xpsim::LocalPosition local = frame.toLocal({fixes[i].latitude, fixes[i].longitude, height[i]});
        place[i] = {local.x, -local.z, local.y};
    }
    auto chord = [&](size_t a, size_t b) {
        const double seconds = fixes[b].time - fixes[a].time;
        return Vector2{(place[b].east - place[a].east) / seconds, (place[b].north - place[a].north) / seconds};
    };
    // The reported velocity at each fix, or the one its neighbours imply.
    std::vector<Vector2> velocity(n);
    std::vector<double> climb(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t a = i > 0 ? i - 1 : i, b = i + 1 < n ? i + 1 : i;
        const DayFix &f = fixes[i];
        if (!std::isnan(f.velocity) && !std::isnan(f.track))
            velocity[i] = {f.velocity * std::sin(f.track * kRadians), f.velocity * std::cos(f.track * kRadians)};
        else
            velocity[i] = chord(a, b);
        if (f.on_ground == 1) climb[i] = 0;
        else if (!std::isnan(f.vertical_rate)) climb[i] = f.vertical_rate;
        else climb[i] = (height[b] - height[a]) / (fixes[b].time - fixes[a].time);
    }
    // A reported speed at odds with the way flown (a long gap, a turn back) would swing the
    // curve wide: such an end takes the straight way's speed in its own direction.
    auto tangent = [&](size_t i, const Vector2 &straight) {
        const double reported = std::hypot(velocity[i].east, velocity[i].north), way = std::hypot(straight.east, straight.north);
        if (reported < 0.5 * way || reported > 2.0 * way) {
            if (reported < 1e-6) return straight;
            return Vector2{velocity[i].east * way / reported, velocity[i].north * way / reported};
        }
        return velocity[i];
    };

    const double first = fixes.front().time;
    const size_t count = static_cast<size_t>(std::floor((fixes.back().time - first) * rate + 1e-6)) + 1;
    std::vector<Fix> samples;
    samples.reserve(count);
    size_t segment = 0;
    for (size_t k = 0; k < count; ++k) {
        const double t = first + static_cast<double>(k) / rate;
        while (segment + 2 < n && fixes[segment + 1].time <= t) ++segment;
        const size_t a = segment, b = std::min(segment + 1, n - 1);
        const double seconds = fixes[b].time - fixes[a].time;
        const double s = seconds > 0 ? std::clamp((t - fixes[a].time) / seconds, 0.0, 1.0) : 0.0;
        const Hermite h(s);
        const Vector2 straight = seconds > 0 ? chord(a, b) : Vector2{0, 0};
        const Vector2 va = tangent(a, straight), vb = tangent(b, straight);
        const double east = h.at(place[a].east, va.east, place[b].east, vb.east, seconds);
        const double north = h.at(place[a].north, va.north, place[b].north, vb.north, seconds);
        const bool ground_a = fixes[a].on_ground == 1, ground_b = fixes[b].on_ground == 1;
        const double up = ground_a && ground_b ? field_elevation : h.at(height[a], climb[a], height[b], climb[b], seconds);
        // The frame's up leans away from the vertical far from its origin: its height goes
        // along, so that the fixes come back where they were; the altitude is the flown one.
        const double local_up = h.at(place[a].up, climb[a], place[b].up, climb[b], seconds);
        const xpsim::WorldPosition world = frame.toWorld({east, local_up, -north});
        const DayFix &near = s < 0.5 ? fixes[a] : fixes[b];
        Fix fix{t, world.latitude, world.longitude, up, std::nullopt};
        if (near.on_ground >= 0) fix.on_ground = near.on_ground == 1;
        samples.push_back(fix);
    }
    return samples;
}

}  // namespace vld
