#include "glitches.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "geo.h"

namespace vld {

namespace {

// Metres between two fixes, on a plane tangent at the first: fixes of a glitch are close
// enough for it.
double Distance(const Fix &a, const Fix &b) {
    const double north = (b.latitude - a.latitude) * std::numbers::pi / 180.0 * kEarthRadius;
    const double east = HeadingChange(a.longitude, b.longitude) * std::numbers::pi / 180.0 * kEarthRadius *
                        std::cos(a.latitude * std::numbers::pi / 180.0);
    const double up = std::isnan(a.elevation) || std::isnan(b.elevation) ? 0.0 : b.elevation - a.elevation;
    return std::sqrt(north * north + east * east + up * up);
}

Fix Between(const Fix &a, const Fix &b, double time) {
    const double f = (time - a.time) / (b.time - a.time);
    Fix fix = a;
    fix.latitude = a.latitude + (b.latitude - a.latitude) * f;
    fix.longitude = a.longitude + HeadingChange(a.longitude, b.longitude) * f;
    fix.elevation = a.elevation + (b.elevation - a.elevation) * f;
    return fix;
}

double Speed(const Fix &a, const Fix &b) { return Distance(a, b) / (b.time - a.time); }

// How far the fix lies off the straight line between its neighbours beyond what an
// aircraft's acceleration could bend its path in the time between them.
double OffThePath(const Fix &before, const Fix &fix, const Fix &after) {
    const double bend = kGlitchAcceleration / 2 * (fix.time - before.time) * (after.time - fix.time);
    return Distance(fix, Between(before, after, fix.time)) - bend;
}

void Drop(ImportReport &report, const Fix &fix, const char *why, double value, const char *unit) {
    char text[256];
    std::snprintf(text, sizeof text, "line %zu: the fix at %s left out as a glitch: %s %.0f %s", fix.line,
                  IsoTime(fix.time).c_str(), why, value, unit);
    report.note("fixes off the path left out as glitches", text);
}

}  // namespace

std::vector<Fix> WithoutGlitches(const std::vector<Fix> &fixes, ImportReport &report) {
    std::vector<Fix> kept;
    kept.reserve(fixes.size());
    for (size_t k = 0; k < fixes.size(); ++k) {
        const Fix &fix = fixes[k];
        // A first fix is a glitch when the second and third agree with each other but not with it.
        if (kept.empty() && k + 2 < fixes.size() && Speed(fix, fixes[k + 1]) > kGlitchSpeed &&
            Speed(fixes[k + 1], fixes[k + 2]) <= kGlitchSpeed) {
            Drop(report, fix, "reaching the next fix takes", Speed(fix, fixes[k + 1]), "m/s");
            continue;
        }
        if (!kept.empty()) {
            const Fix &before = kept.back();
            if (const double speed = Speed(before, fix); speed > kGlitchSpeed) {
                Drop(report, fix, "reaching it takes", speed, "m/s");
                continue;
            }
            // Off the path, and farther off than the next fix is (a good fix before a
            // glitch lies off the line to the glitch too, but less).
            if (k + 1 < fixes.size()) {
                const double off = OffThePath(before, fix, fixes[k + 1]);
                if (off > kGlitchTolerance && (k + 2 >= fixes.size() || off >= OffThePath(fix, fixes[k + 1], fixes[k + 2]))) {
                    Drop(report, fix, "off the path between its neighbours, beyond any turn, by", off, "m");
                    continue;
                }
            }
        }
        kept.push_back(fix);
    }
    return kept;
}

}  // namespace vld
