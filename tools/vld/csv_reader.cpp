// CSV files with a header naming their columns: the tool's own export and simple logs of one
// flight. A header naming icao24 marks the state vectors of ADS-B archives, read elsewhere.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli.h"
#include "flight_log.h"
#include "geo.h"
#include "progress.h"
#include "utf8_path.h"

namespace vld {

namespace {

// Header names each column may go by, first the preferred one.
const std::vector<std::string> kTimeNames = {"time", "timestamp", "elapsed_time_s", "elapsed_time", "datetime", "t"};
const std::vector<std::string> kLatitudeNames = {"lat", "latitude", "latitude_deg"};
const std::vector<std::string> kLongitudeNames = {"lon", "lng", "long", "longitude", "longitude_deg"};
// The order matters where a log has several of these: geoaltitude wins over a plain alt.
const std::vector<std::string> kGnssNames = {"geoaltitude", "elevation_m", "elevation", "ele",
                                             "altitude_m", "alt_m", "altitude", "alt"};
const std::vector<std::string> kPressureNames = {"baroaltitude", "pressure_altitude_m"};
const std::vector<std::string> kFeetNames = {"altitude_ft", "alt_ft"};

// About 3.28, and used as a divisor: 1000 ft become 304.8 m.
constexpr double kFeetPerMetreOfLogs = 1.0 / 0.3048;

// Walks the line once with a single state, inside quotes or not. Within quotes a comma is plain
// text and a doubled quote stands for one, so 7,"a ""b"", c" gives the two fields 7 and a "b", c.
// There is at least one field, even for an empty line.
std::vector<std::string> SplitRow(const std::string &line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // A comma opens the next field at once, so a row ending in a comma still has its empty
            // last field and matches the header's count.
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// Lower case, without the blanks around it, which carry no meaning.
std::string Lower(std::string text) {
    text = LowerCase(text);
    // On text of blanks alone find_first_not_of gives npos and everything is erased; the next line
    // then adds 1 to npos, which wraps to 0, and erases nothing more.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Goes through the names outside and the columns inside, so the preferred name wins wherever it
// stands: in alt,geoaltitude the altitude found is column 1. Returns -1 when no name matches.
int FindColumn(const std::vector<std::string> &header, const std::vector<std::string> &names) {
    for (const std::string &name : names) {
        const auto found = std::find(header.begin(), header.end(), name);
        if (found != header.end()) return static_cast<int>(found - header.begin());
    }
    return -1;
}

}  // namespace

std::vector<FlightLog> ReadCsv(const std::string &path, AltitudeSource altitude, ImportReport &report) {
    if (IsStateVectorTable(path)) return ReadStateVectorLog(path, altitude, report);
    std::ifstream in(Utf8Path(path), std::ios::binary);
    if (!in) throw InputError(path + ": cannot be opened");
    std::error_code error;
    // The size only feeds the progress display; when it cannot be had, 0 is passed and the reading
    // goes on.
    const uintmax_t size = std::filesystem::file_size(Utf8Path(path), error);
    size_t line_number = 0;
    auto next_line = [&](std::string &line) {
        if (!std::getline(in, line)) return false;
        // Counts header and blank lines too, so that messages give the line an editor shows.
        ++line_number;
        return true;
    };
    std::string line;
    if (!next_line(line)) throw InputError(path + ": empty: a CSV file starts with a header naming its columns");
    std::vector<std::string> header = SplitRow(line);
    for (std::string &name : header) name = Lower(name);
    const int time = FindColumn(header, kTimeNames), lat = FindColumn(header, kLatitudeNames),
              lon = FindColumn(header, kLongitudeNames), feet = FindColumn(header, kFeetNames),
              ground = FindColumn(header, {"onground", "on_ground"});
    const int gnss = FindColumn(header, kGnssNames), pressure = FindColumn(header, kPressureNames);
    // The altitude asked for is a preference: each row falls back on the other column, then on
    // feet, when its first choice is empty.
    const int first_choice = altitude == AltitudeSource::kGnss ? gnss : pressure;
    const int second_choice = altitude == AltitudeSource::kGnss ? pressure : gnss;
    // Past this check time, lat and lon are real columns, so the rows index with them unchecked;
    // the altitude and ground columns may still be -1.
    if (time < 0 || lat < 0 || lon < 0 || (gnss < 0 && pressure < 0 && feet < 0))
        throw InputError(path + ": line 1: the header names no time, latitude, longitude and altitude columns "
                                "(such as time,lat,lon,alt or the state-vector layout)");

    FlightLog log;
    FixChecker checker(report);
    double day = 0.0, previous_time_of_day = -1.0;  // for times of day without a date
    Progress progress("reading " + path, error ? 0 : static_cast<size_t>(size));
    auto read_row = [&](const std::string &where) {
        const std::vector<std::string> fields = SplitRow(line);
        if (fields.size() != header.size())
            throw InputError(path + ": " + where + ": " + std::to_string(fields.size()) + " fields where the header has " +
                             std::to_string(header.size()));
        auto number = [&](int column, const char *what) {
            const auto value = ParseNumber(fields[static_cast<size_t>(column)]);
            if (!value)
                throw InputError(path + ": " + where + ": " + what + " \"" + fields[static_cast<size_t>(column)] +
                                 "\" is not a number");
            return *value;
        };
        auto without_position = [&] {
            report.note("rows without a position or altitude left out", where + ": a row without a position or altitude left out");
        };
        // Archives leave the position of a state empty when the aircraft sent none.
        if (fields[static_cast<size_t>(lat)].empty() || fields[static_cast<size_t>(lon)].empty()) return without_position();
        Fix fix{};
        fix.line = line_number;
        const std::string &time_text = fields[static_cast<size_t>(time)];
        // Plain seconds are tried first, then a dated time, then a time of day; the first reader
        // that accepts the text decides.
        if (const auto seconds = ParseNumber(time_text)) {
            fix.time = *seconds;
        } else if (const auto iso = ParseIsoTime(time_text)) {
            fix.time = *iso;
        } else if (const auto time_of_day = ParseTimeOfDay(time_text)) {
            // Times of day without a date: a flight over midnight goes on into the next day.
            if (previous_time_of_day >= 0.0 && *time_of_day < previous_time_of_day - 12 * 3600.0) day += 86400.0;
            // From 23:59:50 to 00:00:10 the time of day falls by 86380 s, more than half a day, so
            // day grows by 86400 and the row gets 86410. Smaller steps back stay in the same day.
            // The time is remembered before the altitude is looked at, so a row then left out
            // still carries midnight over.
            previous_time_of_day = *time_of_day;
            fix.time = day + *time_of_day;
        } else {
            throw InputError(path + ": " + where + ": time \"" + time_text +
                             "\" is neither seconds, nor an ISO 8601 time, nor HH:MM:SS");
        }
        fix.latitude = number(lat, "latitude");
        fix.longitude = number(lon, "longitude");
        if (first_choice >= 0 && !fields[static_cast<size_t>(first_choice)].empty())
            fix.elevation = number(first_choice, "altitude");
        else if (second_choice >= 0 && !fields[static_cast<size_t>(second_choice)].empty())
            fix.elevation = number(second_choice, "altitude");
        else if (feet >= 0 && !fields[static_cast<size_t>(feet)].empty())
            fix.elevation = number(feet, "altitude") / kFeetPerMetreOfLogs;
        else
            return without_position();
        if (ground >= 0) {
            // An empty flag is accepted and leaves on_ground as Fix{} set it.
            const std::string flag = Lower(fields[static_cast<size_t>(ground)]);
            if (flag == "true" || flag == "1") fix.on_ground = true;
            else if (flag == "false" || flag == "0") fix.on_ground = false;
            else if (!flag.empty())
                throw InputError(path + ": " + where + ": onground \"" + flag + "\" is neither true nor false");
        }
        checker.add(log, fix, where);
    };
    while (next_line(line)) {
        if (line_number % 4096 == 0) progress.at(static_cast<size_t>(in.tellg()));
        // The "\r" is what getline leaves of a blank line with Windows line ends.
        if (line.empty() || line == "\r") continue;
        const std::string where = "line " + std::to_string(line_number);
        try {
            read_row(where);
        } catch (const InputError &) {
            // A log cut while it was written ends in a line without its end, maybe short.
            if (!in.eof()) throw;
            // getline reaches the end of the file only on a line without a newline, so a bad last
            // line that was ended properly is still an error. An unfinished line that parses is
            // kept.
            report.note("partial last line ignored (the log was cut)",
                        where + ": the partial last line " + line + " ignored (the log was cut)");
        }
    }
    if (in.bad()) throw InputError(path + ": " + "line " + std::to_string(line_number + 1) + ": cannot be read");
    // No fixes gives an empty list, not a list holding an empty log.
    if (log.fixes.empty()) return {};
    return {std::move(log)};
}

}  // namespace vld
