/*
 * Turns the fixes of a log into evenly spaced records in several passes. Path interpolates the log
 * at each record's time, and MotionBetween takes speed, climb and course over a window centred on
 * it. Reconstruct fills both arrays for the whole flight before it derives anything, because roll
 * looks ahead as well as back and the field heights depend on the highest point. The last pass
 * then sets attitude, gear, flaps and lights for each record. The fixes must be in time order and
 * not empty.
 */
#include "reconstruction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geo.h"
#include "progress.h"
#include "track_input.h"

namespace vld {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kGravity = 9.80665;

// The log's path at any time in its span, by linear interpolation between fixes.
class Path {
public:
    // Only a reference is kept, so the fixes must outlive the Path.
    explicit Path(const std::vector<Fix> &fixes) : fixes_(fixes) {}

    // Times outside the log are clamped to its ends. The search starts from where the last call
    // stopped, which keeps it short for the neighbouring times Reconstruct asks for; the cursor
    // moves even though the method is const, so threads must not share a Path.
    Fix at(double time) const {
        time = std::clamp(time, fixes_.front().time, fixes_.back().time);
        while (cursor_ > 0 && fixes_[cursor_].time > time) --cursor_;
        while (cursor_ + 2 < fixes_.size() && fixes_[cursor_ + 1].time < time) ++cursor_;
        const Fix &a = fixes_[cursor_], &b = fixes_[std::min(cursor_ + 1, fixes_.size() - 1)];
        // Fixes at 10 s and 12 s give f = 0.25 for 10.5 s. Two fixes with the same time would
        // divide by zero, so the earlier one is taken.
        const double f = b.time > a.time ? (time - a.time) / (b.time - a.time) : 0.0;
        Fix fix{};
        fix.time = time;
        fix.latitude = a.latitude + (b.latitude - a.latitude) * f;
        fix.longitude = a.longitude + (b.longitude - a.longitude) * f;
        fix.elevation = a.elevation + (b.elevation - a.elevation) * f;
        // A flag cannot be interpolated, so the nearer fix decides, the later one at exactly half
        // way; it may also be absent.
        fix.on_ground = f < 0.5 ? a.on_ground : b.on_ground;
        return fix;
    }

private:
    const std::vector<Fix> &fixes_;
    mutable size_t cursor_ = 0;
};

struct Motion {
    double speed;     // over the ground, m/s
    double climb;     // m/s
    double course;    // degrees, or NaN when standing still
};

// Divides by the time really spanned, which is shorter at the ends of the log: with 4 s of
// smoothing the first record sees only 2 s. No span counts as standing still. At 1 m/s or slower
// the course is NaN, for Reconstruct to fill in.
Motion MotionBetween(const Fix &a, const Fix &b) {
    const double seconds = b.time - a.time;
    if (seconds <= 0.0) return {0.0, 0.0, NAN};
    const WorldPosition pa{a.latitude, a.longitude, 0}, pb{b.latitude, b.longitude, 0};
    const double distance = SurfaceDistance(pa, pb);
    const double speed = distance / seconds;
    return {speed, (b.elevation - a.elevation) / seconds, speed > 1.0 ? Bearing(pa, pb) : NAN};
}

}  // namespace

// Both ends get a record, so 0 to 10 s at 10 a second makes 101. The margin is a thousandth of a
// record, not of a second: a last fix at 9.99999 s still makes 101.
double RecordCount(double first, double last, double rate) {
    // A last fix a hair before a whole record, as times read back from single precision
    // lie, still gets its record.
    return std::floor((last - first) * rate + 1e-3) + 1;
}

std::vector<FrameRecord> Reconstruct(const std::vector<Fix> &fixes, const ModelParameters &model,
                                     const xpsim::LocalFrame &frame) {
    const Path path(fixes);
    const double first = fixes.front().time, last = fixes.back().time;
    const double wanted = RecordCount(first, last, model.rate);
    // Written as a negation so that NaN is refused too, and done before the conversion and the
    // allocations that depend on it.
    if (!(wanted <= static_cast<double>(kMostTrackRecords))) throw InputError("a track of more than 10 million records");
    const size_t count = static_cast<size_t>(wanted);
    const double half = model.smoothing / 2.0;

    std::vector<Fix> samples(count);
    std::vector<Motion> motion(count);
    for (size_t k = 0; k < count; ++k) {
        const double t = first + static_cast<double>(k) / model.rate;
        samples[k] = path.at(t);
        motion[k] = MotionBetween(path.at(t - half), path.at(t + half));
    }
    // Standing still keeps the course last flown, and the first course flown before it.
    double course = NAN;
    // Finds the first known course to start the filling below: NaN, 90, NaN, 120 becomes 90, 90,
    // 90, 120. With no course at all, 0 is used.
    for (const Motion &m : motion)
        if (!std::isnan(m.course)) {
            course = m.course;
            break;
        }
    if (std::isnan(course)) course = 0.0;
    for (Motion &m : motion) {
        if (std::isnan(m.course)) m.course = course;
        course = m.course;
    }

    // The fields: where the log says the aircraft stood, before and after the highest point
    // (none when it never did); for a log without that, its lowest points there.
    const size_t apex = static_cast<size_t>(
        std::max_element(samples.begin(), samples.end(), [](const Fix &a, const Fix &b) { return a.elevation < b.elevation; }) -
        samples.begin());
    // One flag anywhere in the log switches the field search to flagged records only.
    const bool flagged = std::any_of(fixes.begin(), fixes.end(), [](const Fix &f) { return f.on_ground.has_value(); });
    // With no record to go by, the field lies at minus infinity, which makes every height above it
    // infinite and so fails all the height tests below.
    auto field = [&](size_t from, size_t to) {
        double low = INFINITY;
        for (size_t k = from; k < to; ++k)
            if (!flagged || samples[k].on_ground.value_or(false)) low = std::min(low, samples[k].elevation);
        return std::isinf(low) ? -INFINITY : low;
    };
    // Both ranges include the highest record, so neither is empty.
    const double departure = model.field_elevation.value_or(field(0, apex + 1));
    const double arrival = model.field_elevation.value_or(field(apex, count));

    std::vector<FrameRecord> records(count);
    Progress progress("reconstructing", count);
    // Half the smoothing window in records, 20 for 4 s at 10 a second; at least 1, so that the
    // turn is measured between different records.
    const size_t step = std::max<size_t>(1, static_cast<size_t>(std::lround(model.smoothing * model.rate / 2)));
    for (size_t k = 0; k < count; ++k) {
        const Fix &s = samples[k];
        const Motion &m = motion[k];
        const bool after_apex = k > apex;
        const double height = s.elevation - (after_apex ? arrival : departure);
        // The record's own flag wins; height and climb decide only where it has none.
        const bool ground = s.on_ground.value_or(height < model.ground_height && std::abs(m.climb) < 1.0);
        const bool runway = ground && m.speed > model.runway_speed;

        FrameRecord &r = records[k];
        r.latitude = s.latitude;
        r.longitude = s.longitude;
        r.altitude = s.elevation * kFeetPerMetre;
        const xpsim::LocalPosition local = frame.toLocal({s.latitude, s.longitude, s.elevation});
        r.local_x = local.x;
        r.local_y = local.y;
        r.local_z = local.z;
        r.heading = static_cast<float>(m.course);
        if (!ground) {
            // The floor of 1 m/s tames the angle when nearly still: a climb of 0.1 m/s at no speed
            // gives about 6 degrees, not 90.
            const double path_angle = std::atan2(m.climb, std::max(m.speed, 1.0)) / kRadians;
            r.pitch = static_cast<float>(path_angle + model.alpha);
            // The window is cut at both ends of the track, and seconds follows the cut.
            const size_t before = k >= step ? k - step : 0, after = std::min(count - 1, k + step);
            const double seconds = static_cast<double>(after - before) / model.rate;
            const double turn = seconds > 0 ? HeadingChange(motion[before].course, motion[after].course) / seconds : 0.0;
            // At 100 m/s and 3 degrees a second this gives about 28 degrees, before the limit.
            const double roll = std::atan(m.speed * turn * kRadians / kGravity) / kRadians;
            r.roll = static_cast<float>(std::clamp(roll, -model.max_roll, model.max_roll));
        }
        const bool gear_down = ground || height < model.gear_height;
        for (float &gear : r.landing_gear) gear = gear_down ? 1.0f : 0.0f;
        // The highest record still counts as departure. After it the lower limit is tested first:
        // with the default heights, 200 m gives full flaps, 500 m half and 700 m none.
        if (!after_apex)
            r.flaps = (runway || (!ground && height < model.flap_height)) ? 0.25f : 0.0f;
        else if (runway || (!ground && height < model.gear_height))
            r.flaps = 1.0f;
        else
            r.flaps = !ground && height < model.flap_height ? 0.5f : 0.0f;
        r.speedbrake = after_apex && runway ? 1.0f : 0.0f;
        r.taxi_lights = ground ? 1 : 0;
        r.landing_lights = runway || (!ground && height < model.light_height) ? 1 : 0;
        // Computed from k rather than summed, so rounding does not build up.
        r.elapsed_time = static_cast<float>(static_cast<double>(k) / model.rate);
        r.beacon_lights = 1;
        r.nav_lights = 1;
        r.strobe_lights = !ground || runway ? 1 : 0;
        progress.at(k);
    }
    return records;
}

}  // namespace vld
