/*
 * Collects the rows of one table into one flight log an aircraft. Rows come one at a time from
 * StateVectorReader, get an altitude, and pass through a FixChecker into the log that the index
 * finds by icao24. Counts of what was left out go to stderr once the whole table has been read.
 */
#include "state_vector_logs.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "cli.h"
#include "progress.h"
#include "state_vectors.h"

namespace vld {

std::vector<FlightLog> ReadStateVectorLogs(const std::string &path, AltitudeSource altitude) {
    const ArchivePart part{path, "", 0, InputFileSize(path)};
    PartReader lines(part);
    StateVectorReader rows(lines);
    std::map<std::string, size_t, std::less<>> index;
    std::vector<FlightLog> logs;
    FixChecker checker(path);
    size_t without_altitude = 0;
    Progress progress("reading " + path, static_cast<size_t>(part.size));
    StateVector row;
    while (rows.next(row)) {
        // next() steps over a bad row and returns a later good one, so the count is looked at
        // before that row is used; the error is thrown after the loop, which also covers a bad
        // last row.
        if (rows.unreadable() > 0) break;
        progress.at(static_cast<size_t>(lines.consumed()));
        const double first = altitude == AltitudeSource::kGnss ? row.geometric : row.barometric;
        // row.altitude is geometric where given, else barometric, so it serves as the fallback for
        // either choice.
        const double elevation = std::isnan(first) ? row.altitude : first;
        if (std::isnan(elevation)) {
            ++without_altitude;
            continue;
        }
        Fix fix{row.time, row.latitude, row.longitude, elevation, std::nullopt};
        if (row.on_ground >= 0) fix.on_ground = row.on_ground == 1;
        // The index keeps positions, not pointers, since push_back may move the logs. logs.size()
        // is taken before the push and so is the new log's place.
        auto [entry, added] = index.try_emplace(std::string(row.icao24), logs.size());
        if (added) logs.push_back({std::string(row.icao24), {}});
        checker.add(logs[entry->second], fix, "line " + std::to_string(lines.lineNumber()) + " (" + std::string(row.icao24) + ")");
    }
    if (rows.unreadable() > 0) throw InputError(rows.firstUnreadable());
    if (rows.withoutPosition() + without_altitude > 0)
        std::fprintf(stderr, "%s: %zu rows without a position or altitude left out\n", path.c_str(),
                     rows.withoutPosition() + without_altitude);
    if (checker.duplicates() > 0)
        std::fprintf(stderr, "%s: %zu rows repeating the time of the one before left out\n", path.c_str(),
                     checker.duplicates());
    return logs;
}

}  // namespace vld
