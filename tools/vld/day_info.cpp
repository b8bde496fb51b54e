/*
 * Prints a summary of a day file: its header, the flights by phase and type, the busiest quarter
 * hour and the most aircraft at once. ReadDayFile runs first, so a damaged file throws before
 * anything is printed. The tracks are looked for last, beside the day file, and missing ones raise
 * an error only after the whole summary is out.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "cli.h"
#include "day_file.h"
#include "day_views.h"
#include "geo.h"

namespace vld {

namespace {

constexpr double kQuarterHour = 900.0;

std::string Clock(double seconds) { return IsoTime(seconds).substr(11, 5); }

}  // namespace

void PrintDay(const std::string &path) {
    const DayFile day = ReadDayFile(path);
    std::printf("%s: day file, version %d\n", path.c_str(), kDayFileVersion);
    std::printf("  airport %s at %.6f, %.6f, field elevation %.1f m; date %s\n", day.airport.c_str(), day.latitude,
                day.longitude, day.elevation, day.date.c_str());
    for (const std::string &source : day.sources) std::printf("  source: %s\n", source.c_str());
    std::map<std::string, int> phases, types;
    for (const DayEntry &f : day.flights) {
        ++phases[f.phase];
        ++types[f.type_code.empty() ? "unknown" : f.type_code];
    }
    std::printf("  %zu flights:", day.flights.size());
    for (const auto &[phase, count] : phases) std::printf(" %d %s", count, phase.c_str());
    std::printf("\n");
    std::vector<std::pair<std::string, int>> by_count(types.begin(), types.end());
    // The map gives the types by name, and a stable sort keeps that order among equal counts.
    std::stable_sort(by_count.begin(), by_count.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    std::printf("  types:");
    // The first entry is known by its address, to leave out its comma, so the loop must go by
    // reference and not by copy.
    for (const auto &[type, count] : by_count)
        std::printf("%s %s %d", &type == &by_count.front().first ? "" : ",", type.c_str(), count);
    std::printf("\n");
    // Without flights there would be no busiest quarter for max_element to find.
    if (day.flights.empty()) return;

    // Under way in each quarter hour, and the most at once: starts and ends in time order.
    std::map<long long, int> quarters;
    std::vector<std::pair<double, int>> events;
    for (const DayEntry &f : day.flights) {
        // A flight from 10:10 to 10:31 counts in the quarters from 10:00, 10:15 and 10:30. One
        // ending at 10:30 sharp counts in that last quarter too.
        for (long long q = static_cast<long long>(std::floor(f.start / kQuarterHour));
             q <= static_cast<long long>(std::floor(f.end / kQuarterHour)); ++q)
            ++quarters[q];
        events.push_back({f.start, 1});
        events.push_back({f.end, -1});
    }
    // Of equal quarters, the earliest is taken.
    const auto busiest = std::max_element(quarters.begin(), quarters.end(),
                                          [](const auto &a, const auto &b) { return a.second < b.second; });
    std::printf("  busiest quarter hour: %s to %s UTC, %d flights under way\n",
                Clock(static_cast<double>(busiest->first) * kQuarterHour).c_str(),
                Clock(static_cast<double>(busiest->first + 1) * kQuarterHour).c_str(), busiest->second);
    std::sort(events.begin(), events.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;  // a start at an end's moment overlaps it
    });
    int now = 0, most = 0;
    double when = 0;
    // Flights of 0 to 10, 5 to 20 and 10 to 15 give 1, 2, then 3 at moment 10, before the first
    // one's end is taken off. Only a higher number replaces the peak, so the time is when it was
    // first reached.
    for (const auto &[time, change] : events) {
        now += change;
        if (now > most) most = now, when = time;
    }
    std::printf("  most aircraft at once: %d, at %s UTC\n", most, IsoTime(when).substr(11, 8).c_str());
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    size_t missing = 0;
    for (const DayEntry &f : day.flights) {
        std::error_code error;
        // With the error code, a path that cannot be examined counts as missing instead of
        // throwing.
        if (!std::filesystem::is_regular_file(folder / f.track, error)) {
            std::printf("  missing track: %s\n", f.track.c_str());
            ++missing;
        }
    }
    if (missing > 0) throw InputError(path + ": " + std::to_string(missing) + " of its tracks are missing");
}

}  // namespace vld
