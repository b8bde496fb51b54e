// CSV files with a header naming their columns: the tool's own export, simple logs, and
// the state vectors of public ADS-B archives (many aircraft in one file, by icao24).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "cli.h"
#include "flight_log.h"
#include "geo.h"
#include "progress.h"
#include "state_vector_logs.h"

namespace vld {

namespace {

// Header names each column may go by, first the preferred one.
const std::vector<std::string> kTimeNames = {"time", "timestamp", "elapsed_time_s", "elapsed_time", "datetime", "t"};
const std::vector<std::string> kLatitudeNames = {"lat", "latitude", "latitude_deg"};
const std::vector<std::string> kLongitudeNames = {"lon", "lng", "long", "longitude", "longitude_deg"};
const std::vector<std::string> kGnssNames = {"geoaltitude", "elevation_m", "elevation", "ele",
                                             "altitude_m", "alt_m", "altitude", "alt"};
const std::vector<std::string> kPressureNames = {"baroaltitude", "pressure_altitude_m"};
const std::vector<std::string> kFeetNames = {"altitude_ft", "alt_ft"};

constexpr double kFeetPerMetreOfLogs = 1.0 / 0.3048;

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
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int FindColumn(const std::vector<std::string> &header, const std::vector<std::string> &names) {
    for (const std::string &name : names) {
        const auto found = std::find(header.begin(), header.end(), name);
        if (found != header.end()) return static_cast<int>(found - header.begin());
    }
    return -1;
}

}  // namespace

std::vector<FlightLog> ReadCsv(const std::string &path, AltitudeSource altitude) {
    // Read line by line: an archive of a day's state vectors is larger than memory likes.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError(path + ": cannot be opened");
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    size_t line_number = 0;
    auto next_line = [&](std::string &line) {
        if (!std::getline(in, line)) return false;
        ++line_number;
        return true;
    };
    std::string line;
    if (!next_line(line)) throw InputError(path + ": empty: a CSV file starts with a header naming its columns");
    std::vector<std::string> header = SplitRow(line);
    for (std::string &name : header) name = Lower(name);
    const int time = FindColumn(header, kTimeNames), lat = FindColumn(header, kLatitudeNames),
              lon = FindColumn(header, kLongitudeNames), feet = FindColumn(header, kFeetNames),
              icao24 = FindColumn(header, {"icao24"}), ground = FindColumn(header, {"onground", "on_ground"});
    // The archives' state vectors, many aircraft in files of any size: the day reader's parser.
    if (icao24 >= 0) return ReadStateVectorLogs(path, altitude);
    const int gnss = FindColumn(header, kGnssNames), pressure = FindColumn(header, kPressureNames);
    const int first_choice = altitude == AltitudeSource::kGnss ? gnss : pressure;
    const int second_choice = altitude == AltitudeSource::kGnss ? pressure : gnss;
    if (time < 0 || lat < 0 || lon < 0 || (gnss < 0 && pressure < 0 && feet < 0))
        throw InputError(path + ": line 1: the header names no time, latitude, longitude and altitude columns "
                                "(such as time,lat,lon,alt or the state-vector layout)");

    std::map<std::string, FlightLog> logs;
    std::vector<std::string> order;  // aircraft in the order they first appear
    FixChecker checker(path);
    size_t without_position = 0;
    Progress progress("reading " + path, error ? 0 : static_cast<size_t>(size));
    while (next_line(line)) {
        if (line_number % 4096 == 0) progress.at(static_cast<size_t>(in.tellg()));
        if (line.empty() || line == "\r") continue;
        const std::vector<std::string> fields = SplitRow(line);
        const std::string where = "line " + std::to_string(line_number);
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
        // Archives leave the position of a state empty when the aircraft sent none.
        if (fields[static_cast<size_t>(lat)].empty() || fields[static_cast<size_t>(lon)].empty()) {
            ++without_position;
            continue;
        }
        Fix fix{};
        const std::string &time_text = fields[static_cast<size_t>(time)];
        if (const auto seconds = ParseNumber(time_text)) {
            fix.time = *seconds;
        } else if (const auto iso = ParseIsoTime(time_text)) {
            fix.time = *iso;
        } else {
            throw InputError(path + ": " + where + ": time \"" + time_text +
                             "\" is neither seconds nor an ISO 8601 time");
        }
        fix.latitude = number(lat, "latitude");
        fix.longitude = number(lon, "longitude");
        if (first_choice >= 0 && !fields[static_cast<size_t>(first_choice)].empty())
            fix.elevation = number(first_choice, "altitude");
        else if (second_choice >= 0 && !fields[static_cast<size_t>(second_choice)].empty())
            fix.elevation = number(second_choice, "altitude");
        else if (feet >= 0 && !fields[static_cast<size_t>(feet)].empty())
            fix.elevation = number(feet, "altitude") / kFeetPerMetreOfLogs;
        else {
            ++without_position;
            continue;
        }
        if (ground >= 0) {
            const std::string flag = Lower(fields[static_cast<size_t>(ground)]);
            if (flag == "true" || flag == "1") fix.on_ground = true;
            else if (flag == "false" || flag == "0") fix.on_ground = false;
            else if (!flag.empty())
                throw InputError(path + ": " + where + ": onground \"" + flag + "\" is neither true nor false");
        }
        const std::string id = icao24 >= 0 ? Lower(fields[static_cast<size_t>(icao24)]) : "";
        auto [entry, added] = logs.try_emplace(id);
        if (added) {
            entry->second.id = id;
            order.push_back(id);
        }
        checker.add(entry->second, fix, where + (id.empty() ? "" : " (" + id + ")"));
    }
    if (in.bad()) throw InputError(path + ": " + "line " + std::to_string(line_number + 1) + ": cannot be read");
    if (without_position > 0)
        std::fprintf(stderr, "%s: %zu rows without a position or altitude left out\n", path.c_str(), without_position);
    if (checker.duplicates() > 0)
        std::fprintf(stderr, "%s: %zu rows repeating the time of the one before left out\n", path.c_str(),
                     checker.duplicates());
    std::vector<FlightLog> result;
    for (const std::string &id : order) result.push_back(std::move(logs[id]));
    return result;
}

}  // namespace vld
