/*
 * Loads whole log files, checks fixes before they join a log and counts what is left out.
 * FixChecker compares each new fix with the last one kept, so a log filled through it runs in
 * strictly rising time. Faults throw InputError with the path in front, while a mere omission goes
 * to ImportReport, which holds its counts until summarise prints them.
 */
#include "flight_log.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli.h"
#include "geo.h"
#include "utf8_path.h"

namespace vld {

std::string ReadText(const std::string &path) {
    // Binary mode leaves line ends as they are, so a reader such as ReadIgc strips the '\r'
    // itself.
    std::ifstream in(Utf8Path(path), std::ios::binary);
    if (!in) throw InputError(path + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw InputError(path + ": cannot be read");
    return text.str();
}

void ImportReport::note(const std::string &summary, const std::string &detail) {
    if (verbose_) std::fprintf(stderr, "%s: %s\n", path_.c_str(), detail.c_str());
    for (auto &[kind, count] : counts_)
        if (kind == summary) {
            ++count;
            return;
        }
    counts_.emplace_back(summary, 1);
}

void ImportReport::summarise() {
    for (const auto &[kind, count] : counts_) std::fprintf(stderr, "%s: %zu %s\n", path_.c_str(), count, kind.c_str());
    counts_.clear();
}

void FixChecker::add(FlightLog &log, const Fix &fix, const std::string &where) {
    char text[256];
    auto refuse = [&](const char *what, double value, const char *range) {
        std::snprintf(text, sizeof text, ": %s: %s %g lies outside %s", where.c_str(), what, value, range);
        throw InputError(report_.path() + text);
    };
    // Written as negations so that NaN, for which every comparison is false, is refused too.
    if (!(std::abs(fix.latitude) <= 90.0)) refuse("latitude", fix.latitude, "-90 to 90");
    if (!(std::abs(fix.longitude) <= 180.0)) refuse("longitude", fix.longitude, "-180 to 180");
    // A NaN elevation passes, since it means the log gave none; FillElevations replaces it later.
    if (!(fix.elevation >= -1000.0 && fix.elevation <= 30000.0) && !std::isnan(fix.elevation))
        refuse("elevation", fix.elevation, "-1000 to 30000 m");
    if (!(fix.time >= kEarliestTime && fix.time < kLatestTime)) refuse("time", fix.time, "the years 0 to 9999");
    if (!log.fixes.empty()) {
        const double before = log.fixes.back().time;
        // Two fixes at one time would make WithoutGlitches divide by zero when it takes the speed
        // between them.
        if (fix.time == before) {
            report_.note("fixes repeating the time of the one before left out",
                         where + ": a fix repeating the time " + IsoTime(fix.time) + " of the one before left out");
            return;
        }
        if (fix.time < before) {
            std::snprintf(text, sizeof text, ": %s: time goes back from %s to %s", where.c_str(),
                          IsoTime(before).c_str(), IsoTime(fix.time).c_str());
            throw InputError(report_.path() + text);
        }
    }
    log.fixes.push_back(fix);
}

}  // namespace vld
