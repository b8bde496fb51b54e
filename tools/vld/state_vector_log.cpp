// State vectors of public ADS-B archives as a flight log: many aircraft in one file, read by
// the same streaming reader as vld day, one log per icao24.
#include <algorithm>
#include <cmath>
#include <map>

#include "archive_input.h"
#include "cli.h"
#include "flight_log.h"
#include "progress.h"
#include "state_vectors.h"

namespace vld {

// Looks at nothing but the header line of the first part, so it is cheap to ask before a full
// read. The column "icao24" is found whatever its case, blanks or quotes; a path without parts or
// an empty first part gives false.
bool IsStateVectorTable(const std::string &path) {
    const std::vector<ArchivePart> parts = ListParts(path);
    if (parts.empty()) return false;
    PartReader lines(parts.front());
    std::string_view header;
    if (!lines.next(header)) return false;
    // With no comma left, min() turns npos into header.size(), so the last name is still compared
    // and start then steps past the end, which ends the loop. Hence <= and not <.
    for (size_t start = 0; start <= header.size();) {
        const size_t comma = std::min(header.find(',', start), header.size());
        std::string column = LowerCase(std::string(header.substr(start, comma - start)));
        std::erase_if(column, [](char c) { return c == ' ' || c == '"'; });
        if (column == "icao24") return true;
        start = comma + 1;
    }
    return false;
}

std::vector<FlightLog> ReadStateVectorLog(const std::string &path, AltitudeSource altitude, ImportReport &report) {
    std::map<std::string, FlightLog, std::less<>> logs;
    // Pointers into the map stay valid because a std::map does not move its nodes when others are
    // inserted; the map itself would give the logs sorted by id.
    std::vector<FlightLog *> order;  // aircraft in the order they first appear
    FixChecker checker(report);
    for (const ArchivePart &part : ListParts(path)) {
        PartReader lines(part);
        StateVectorReader rows(lines);
        // Other programs name their aircraft as they like; a bad row is a fault of the log.
        rows.acceptAnyId();
        rows.stopAtUnreadable();
        // Shared by the reader, for rows without coordinates, and by the altitude check below, so
        // both end up under the same note.
        auto without_position = [&] {
            report.note("rows without a position or altitude left out",
                        "line " + std::to_string(lines.lineNumber()) + ": a row without a position or altitude left out");
        };
        rows.onWithoutPosition(without_position);
        Progress progress("reading " + part.name(), static_cast<size_t>(part.size));
        StateVector row;
        while (true) {
            try {
                if (!rows.next(row)) break;
            } catch (const InputError &) {
                // An unreadable row is forgiven only when its line has no line end, and any other
                // goes on as an error. The break leaves this part alone; the parts after it are
                // still read.
                if (!lines.lineUnended()) throw;
                report.note("partial last line ignored (the log was cut)",
                            "line " + std::to_string(lines.lineNumber()) + ": the partial last line " +
                                std::string(lines.line()) + " ignored (the log was cut)");
                break;
            }
            if (lines.lineNumber() % 4096 == 0) progress.at(static_cast<size_t>(lines.consumed()));
            const bool gnss = altitude == AltitudeSource::kGnss;
            const double first = gnss ? row.geometric : row.barometric, second = gnss ? row.barometric : row.geometric;
            // The other altitude steps in when the wanted one is NaN: with barometric asked for,
            // barometric NaN and geometric 1200, the fix is at 1200.
            const double elevation = std::isnan(first) ? second : first;
            if (std::isnan(elevation)) {
                without_position();
                continue;
            }
            Fix fix{row.time, row.latitude, row.longitude, elevation, std::nullopt, lines.lineNumber()};
            // The reader gives -1 where the row does not say, and on_ground then stays empty
            // rather than false.
            if (row.on_ground >= 0) fix.on_ground = row.on_ground == 1;
            auto found = logs.find(row.icao24);
            if (found == logs.end()) {
                found = logs.emplace(std::string(row.icao24), FlightLog{std::string(row.icao24), {}}).first;
                order.push_back(&found->second);
            }
            checker.add(found->second, fix, "line " + std::to_string(fix.line) + " (" + found->first + ")");
        }
    }
    std::vector<FlightLog> result;
    // Taking the logs through order restores first appearance; aircraft that ended up without a
    // fix are dropped here.
    for (FlightLog *log : order)
        if (!log->fixes.empty()) result.push_back(std::move(*log));
    return result;
}

}  // namespace vld
