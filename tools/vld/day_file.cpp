/*
 * Turns a day into tab-separated text and reads such text back, refusing what does not fit.
 * DayFileText passes free text through DayField, numbers through Number and times through DayTime,
 * so that one record stays one line. ReadDayFile takes the mark and version from the first line,
 * then sorts each later line by its first field, in whatever order the records come. The two share
 * no table of fields: the order in which one writes is the index by which the other reads, so they
 * must change together.
 */
#include "day_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cli.h"
#include "flight_log.h"
#include "geo.h"

namespace vld {

namespace {

// The word "flight" and fourteen values: the reader goes up to f[14]. A longer record passes and
// its extra fields are ignored.
constexpr size_t kFlightFields = 15;

// Adding 0.0 turns a negative zero into a plain one, so it prints as "0.0" and not "-0.0".
std::string Number(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value + 0.0);
    return text;
}

}  // namespace

// Rounds to tenths before splitting, so that a carry reaches the seconds: 59.96 gives 600 tenths,
// hence 60 and 0, written 00:01:00.0. The floor keeps the tenth positive before 1970: -0.5 becomes
// second -1 and tenth 5.
std::string DayTime(double seconds) {
    const double tenths = std::round(seconds * 10.0);
    const long long whole = static_cast<long long>(std::floor(tenths / 10.0));
    const int tenth = static_cast<int>(tenths - static_cast<double>(whole) * 10.0);
    const std::string iso = IsoTime(static_cast<double>(whole));  // yyyy-mm-ddThh:mm:ss...
    return iso.substr(0, 19) + "." + std::to_string(tenth) + "Z";
}

// One space for each such character. DayFileText writes icao24, phase and date without this step,
// so those must hold no TAB or line end already.
std::string DayField(const std::string &text) {
    std::string field;
    for (const char c : text) field += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    return field;
}

bool IsDayPath(const std::string &path) {
    return LowerCase(std::filesystem::path(path).extension().string()) == ".vlday";
}

std::string DayFileText(const DayFile &day) {
    std::ostringstream out;
    out << kDayFileMark << '\t' << kDayFileVersion << '\n';
    out << "airport\t" << DayField(day.airport) << '\t' << Number(day.latitude, 6) << '\t' << Number(day.longitude, 6)
        << '\t' << Number(day.elevation, 1) << '\n';
    out << "date\t" << day.date << '\n';
    for (const std::string &source : day.sources) out << "source\t" << DayField(source) << '\n';
    for (const DayEntry &f : day.flights) {
        out << "flight\t" << DayField(f.track) << '\t' << f.icao24 << '\t' << DayField(f.callsign) << '\t'
            << DayField(f.type_code) << '\t' << DayField(f.operator_code) << '\t' << DayField(f.registration) << '\t'
            << DayTime(f.start) << '\t' << DayTime(f.end) << '\t' << Number(f.first_latitude, 6) << '\t'
            << Number(f.first_longitude, 6) << '\t' << Number(f.last_latitude, 6) << '\t'
            << Number(f.last_longitude, 6) << '\t' << f.phase << '\t' << DayField(f.model) << '\n';
    }
    return out.str();
}

DayFile ReadDayFile(const std::string &path) {
    std::istringstream in(ReadText(path));
    DayFile day;
    std::string line;
    size_t number = 0;
    // Only builds the error; the caller throws it. The line number is captured by reference, so it
    // is that of the line being read at the time.
    auto refuse = [&](const std::string &what) -> InputError {
        return InputError(path + ": line " + std::to_string(number) + ": " + what);
    };
    // The limit itself is accepted: a latitude of 90 passes, 90.000001 is refused.
    auto coordinate = [&](const std::string &text, double limit, const char *what) {
        const auto value = ParseNumber(text);
        if (!value || std::abs(*value) > limit) throw refuse(std::string(what) + " \"" + text + "\" is not a number within " + Number(limit, 0));
        return *value;
    };
    auto time = [&](const std::string &text) {
        // 22 characters is the length DayTime writes: 19 up to the seconds, a point, one digit and
        // the Z. A time without its tenth is refused here.
        const auto value = text.size() == 22 && text.back() == 'Z' ? ParseIsoTime(text) : std::nullopt;
        if (!value) throw refuse("the time \"" + text + "\" is not yyyy-mm-ddThh:mm:ss.sZ");
        return *value;
    };
    bool marked = false;
    while (std::getline(in, line)) {
        ++number;
        // getline cuts at the line feed alone, so a file with CRLF line ends would otherwise carry
        // the CR into its last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // This comes before the skipping of blank and "#" lines, so neither may stand above the
        // mark.
        if (!marked) {
            if (number == 1 && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            const std::vector<std::string> first = SplitText(line, '\t');
            if (first.size() < 2 || first[0] != kDayFileMark)
                throw refuse(std::string("not a day file: the first line is not \"") + kDayFileMark + "\" and a version");
            // Compared as text, so "01" is not version 1.
            if (first[1] != std::to_string(kDayFileVersion))
                throw refuse("a day file of version " + first[1] + ", which this vld does not know (it reads version " +
                             std::to_string(kDayFileVersion) + ")");
            marked = true;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = SplitText(line, '\t');
        // A second airport or date record replaces the first, while sources and flights add up.
        if (f[0] == "airport") {
            if (f.size() < 5) throw refuse("an airport record has 5 fields");
            const auto elevation = ParseNumber(f[4]);
            if (!elevation) throw refuse("the field elevation \"" + f[4] + "\" is not a number");
            day.airport = f[1];
            day.latitude = coordinate(f[2], 90, "the latitude");
            day.longitude = coordinate(f[3], 180, "the longitude");
            day.elevation = *elevation;
        } else if (f[0] == "date") {
            // A date is checked by reading its midnight as a time, but kept as text.
            if (f.size() < 2 || !ParseIsoTime(f[1] + "T00:00:00Z")) throw refuse("the date is not yyyy-mm-dd");
            day.date = f[1];
        } else if (f[0] == "source") {
            if (f.size() >= 2) day.sources.push_back(f[1]);
        } else if (f[0] == "flight") {
            if (f.size() < kFlightFields) throw refuse("a flight record has " + std::to_string(kFlightFields) + " fields");
            DayEntry e;
            e.track = f[1];
            // PrintDay joins this name to the day file's folder, so a separator, a drive's colon
            // or ".." would lead out of it.
            if (e.track.empty() || e.track.find_first_of("/\\:") != std::string::npos || e.track == "..")
                throw refuse("the track \"" + e.track + "\" is not a file name in the day file's folder");
            e.icao24 = f[2], e.callsign = f[3], e.type_code = f[4], e.operator_code = f[5], e.registration = f[6];
            e.start = time(f[7]);
            e.end = time(f[8]);
            // Equal times pass. PrintDay relies on this order, as a flight ending before its start
            // could fall in no quarter hour at all.
            if (e.end < e.start) throw refuse("the flight ends before it starts");
            e.first_latitude = coordinate(f[9], 90, "the latitude");
            e.first_longitude = coordinate(f[10], 180, "the longitude");
            e.last_latitude = coordinate(f[11], 90, "the latitude");
            e.last_longitude = coordinate(f[12], 180, "the longitude");
            e.phase = f[13];
            e.model = f[14];
            day.flights.push_back(std::move(e));
        }
    }
    if (!marked) throw InputError(path + ": empty: not a day file");
    // An airport record with an empty name counts as none. Sources and flights may both be absent.
    if (day.airport.empty() || day.date.empty())
        throw InputError(path + ": no " + (day.airport.empty() ? "airport" : "date") + " record: the day is incomplete");
    return day;
}

}  // namespace vld
