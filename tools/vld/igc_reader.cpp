// IGC files: B records of time, position and two altitudes, the date in the header.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli.h"
#include "flight_log.h"
#include "geo.h"

namespace vld {

namespace {

struct Extension {
    int start = 0, end = 0;  // 1-based columns of the B record, 0 when absent
};

// Digits of text[from, from + count) as a number; false when one is not a digit.
bool Digits(const std::string &text, size_t from, size_t count, long &out) {
    // The length is tested first, so a field past the end of a short line fails instead of being
    // read. When a later character fails, out holds the digits before it, so callers use it only
    // after true.
    if (from + count > text.size()) return false;
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// LAD and LOD add digits to the thousandths of a minute.
double ExtraDigits(const std::string &line, const Extension &e) {
    long value;
    // Columns count from 1 and indexes from 0, hence the - 1. Without the extension, or on a line
    // too short for it, the position simply keeps its thousandths.
    if (e.start == 0 || !Digits(line, static_cast<size_t>(e.start - 1), static_cast<size_t>(e.end - e.start + 1), value))
        return 0.0;
    // With columns 36 to 37 holding 25, the divisor is 10^(3 + 37 - 36 + 1) = 10^5, which gives
    // 0.00025 minutes.
    return value / std::pow(10.0, 3 + e.end - e.start + 1);
}

}  // namespace

std::vector<FlightLog> ReadIgc(const std::string &path, AltitudeSource altitude, ImportReport &report) {
    const std::string text = ReadText(path);
    FlightLog log;
    FixChecker checker(report);
    Extension lad, lod;
    double day_start = 0.0;  // midnight UTC of the flight's date
    double previous_time_of_day = -1.0;
    bool any_gnss = false;
    std::vector<double> pressure;  // kept in case the logger had no GNSS altitude
    size_t line_number = 0, start = 0;
    bool seen_a_record = false;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A logger that lost power leaves its last line without its end, and maybe cut short.
        const bool cut = end == std::string::npos;
        if (cut) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line_number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(line_number);
        // Every logger starts its file with its A record: the maker and the logger's serial.
        if (!seen_a_record && line[0] != 'A')
            throw InputError(path + ": " + where + ": not an IGC file: it does not start with the logger's A record");
        seen_a_record = true;
        if (line.rfind("HFDTE", 0) == 0) {
            // HFDTEDDMMYY or HFDTEDATE:DDMMYY,NN
            const size_t digits = line.find_first_of("0123456789", 5);
            long day, month, year;
            if (digits == std::string::npos || !Digits(line, digits, 2, day) || !Digits(line, digits + 2, 2, month) ||
                !Digits(line, digits + 4, 2, year) || month < 1 || month > 12 || day < 1 || day > 31)
                throw InputError(path + ": " + where + ": the date record " + line + " holds no date DDMMYY");
            year += year < 80 ? 2000 : 1900;
            day_start = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))) * 86400.0;
        } else if (line[0] == 'I') {
            long count;
            if (!Digits(line, 1, 2, count)) continue;
            for (long i = 0; i < count; ++i) {
                long from, to;
                const size_t at = 3 + static_cast<size_t>(i) * 7;
                if (!Digits(line, at, 2, from) || !Digits(line, at + 2, 2, to) || at + 7 > line.size()) break;
                const std::string code = line.substr(at + 4, 3);
                if (code == "LAD") lad = {static_cast<int>(from), static_cast<int>(to)};
                if (code == "LOD") lod = {static_cast<int>(from), static_cast<int>(to)};
            }
        } else if (line[0] == 'B') {
            long hh, mm, ss, lat_deg, lat_min, lon_deg, lon_min, p_alt, g_alt;
            // Altitudes may carry a leading '-'.
            auto altitude_field = [&](size_t from, long &out) {
                if (from + 5 > line.size()) return false;
                if (line[from] == '-') {
                    if (!Digits(line, from + 1, 4, out)) return false;
                    out = -out;
                    return true;
                }
                return Digits(line, from, 5, out);
            };
            if (cut && line.size() < 35) {
                report.note("partial last line ignored (the log was cut)",
                            where + ": the partial last line " + line + " ignored (the log was cut)");
                continue;
            }
            if (line.size() < 35 || !Digits(line, 1, 2, hh) || !Digits(line, 3, 2, mm) || !Digits(line, 5, 2, ss) ||
                !Digits(line, 7, 2, lat_deg) || !Digits(line, 9, 5, lat_min) || (line[14] != 'N' && line[14] != 'S') ||
                !Digits(line, 15, 3, lon_deg) || !Digits(line, 18, 5, lon_min) ||
                (line[23] != 'E' && line[23] != 'W') || (line[24] != 'A' && line[24] != 'V') ||
                !altitude_field(25, p_alt) || !altitude_field(30, g_alt))
                throw InputError(path + ": " + where + ": not a B record of time, position and altitudes: " +
                                 line.substr(0, 60));
            if (hh > 23 || mm > 59 || ss > 59 || lat_min >= 60000 || lon_min >= 60000)
                throw InputError(path + ": " + where + ": time or minutes out of range: " + line.substr(0, 35));
            if (line[24] == 'V') {
                // No three-dimensional fix: the logger itself marks the position doubtful.
                report.note("fixes without a 3-D fix (V) left out", where + ": a fix without a 3-D fix (V) left out");
                continue;
            }
            double time_of_day = hh * 3600.0 + mm * 60.0 + ss;
            // A flight over midnight UTC goes on into the next day.
            if (previous_time_of_day >= 0.0 && time_of_day < previous_time_of_day - 12 * 3600.0) day_start += 86400.0;
            previous_time_of_day = time_of_day;
            Fix fix{};
            fix.line = line_number;
            fix.time = day_start + time_of_day;
            fix.latitude = lat_deg + (lat_min / 1000.0 + ExtraDigits(line, lad)) / 60.0;
            fix.longitude = lon_deg + (lon_min / 1000.0 + ExtraDigits(line, lod)) / 60.0;
            if (line[14] == 'S') fix.latitude = -fix.latitude;
            if (line[23] == 'W') fix.longitude = -fix.longitude;
            any_gnss = any_gnss || g_alt != 0;
            fix.elevation = static_cast<double>(altitude == AltitudeSource::kGnss ? g_alt : p_alt);
            const size_t before = log.fixes.size();
            checker.add(log, fix, where);
            if (log.fixes.size() > before) pressure.push_back(static_cast<double>(p_alt));
        }
    }
    if (altitude == AltitudeSource::kGnss && !any_gnss && !log.fixes.empty()) {
        std::fprintf(stderr, "%s: no GNSS altitude in any fix; the pressure altitude is used\n", path.c_str());
        for (size_t k = 0; k < log.fixes.size(); ++k) log.fixes[k].elevation = pressure[k];
    }
    return {log};
}

}  // namespace vld
