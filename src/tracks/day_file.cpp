/*
 * Turns the tab-separated text of one airport day into a DayFileData. ReadDayFile loads the whole
 * file into memory and hands it to ParseDayText, which walks it line by line, splits each record
 * with Fields and passes flight records to ParseFlight. The first malformed record of a known kind
 * ends the parse with its line number. Results gather in a local object that is moved to the
 * caller at the very end, so a refused file leaves the caller's data as it was.
 */
#include "tracks/day_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "tracks/file_names.h"

namespace {

constexpr const char *kDayMark = "volantra-day";
constexpr const char *kKnownVersion = "1";
// ParseFlight indexes up to f[14], so 15 fields, the leading "flight" included, is the least it
// can take. Further fields are ignored.
constexpr size_t kFlightFields = 15;
constexpr size_t kLongestModelPath = 255;
constexpr size_t kLongestTrackName = 254;
// Text beyond any real day: a file larger than this is not read into memory.
constexpr long kLargestDayFile = 64L * 1024 * 1024;

// Empty fields are kept, so n tabs give n + 1 fields: "a\t\tb" gives "a", "" and "b". Even an
// empty line gives one field, which is why callers may read element 0 without a check.
std::vector<std::string> Fields(const std::string &line) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return fields;
        from = tab + 1;
    }
}

// Needs exactly count digits from at; text that ends early fails instead of being read past its
// end. After a failure value holds only the digits read so far.
bool Digits(const std::string &text, size_t at, size_t count, int &value) {
    value = 0;
    for (size_t k = at; k < at + count; ++k) {
        if (k >= text.size() || text[k] < '0' || text[k] > '9') return false;
        value = value * 10 + (text[k] - '0');
    }
    return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end of a year: January and
    // February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long year_of_era = year - era * 400;
    const long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // 1970-01-01 counts as year 1969, so era 4, year_of_era 369, day_of_year 306 and day_of_era
    // 135080; 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + day_of_era - 719468;
}

// Looks at the first ten characters only, so that ParseTime can pass its whole text. A caller that
// wants a bare date must check the length itself, as the "date" record does.
bool ParseDate(const std::string &text, long &days) {
    int year, month, day;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !Digits(text, 0, 4, year) ||
        !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    days = DaysFromCivil(year, month, day);
    return true;
}

// "yyyy-mm-ddThh:mm:ss.sZ" as seconds since 1970.
bool ParseTime(const std::string &text, double &seconds) {
    long days;
    int hours, minutes, whole, tenth;
    // The length is tested first, which makes the fixed positions below valid. Second 60 is let
    // through for a leap second. "1970-01-02T00:00:01.5Z" gives 86401.5.
    if (text.size() != 22 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != '.' ||
        text[21] != 'Z' || !ParseDate(text, days) || !Digits(text, 11, 2, hours) || !Digits(text, 14, 2, minutes) ||
        !Digits(text, 17, 2, whole) || !Digits(text, 20, 1, tenth) || hours > 23 || minutes > 59 || whole > 60)
        return false;
    seconds = static_cast<double>(days) * 86400.0 + hours * 3600.0 + minutes * 60.0 + whole + tenth / 10.0;
    return true;
}

bool ParseCoordinate(const std::string &text, double limit) {
    if (text.empty()) return false;
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The number must reach to the end of the text, so "12x" fails, and isfinite refuses the "nan"
    // and "inf" that strtod accepts.
    return *end == '\0' && std::isfinite(value) && std::fabs(value) <= limit;
}

// A name of the day file's own folder: no folder part, not climbing out of it.
bool IsFolderFileName(const std::string &name) {
    // Any separator is refused here, so a name in a subfolder fails too; CheckRelativeName then
    // catches a bare "..".
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
           CheckRelativeName(name.c_str(), kLongestTrackName) == NameProblem::kNone && name.size() <= kLongestTrackName;
}

// A malformed address only costs the traffic displays the aircraft's own one.
uint32_t ParseIcao24(const std::string &text) {
    // Checked before strtoul because that would also take leading blanks, a sign or "0x".
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return 0;
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

// Writes to flight only after all checks have passed. Callsign, type, operator and phase are taken
// as they stand, empty or not.
bool ParseFlight(const std::vector<std::string> &f, DayFlight &flight) {
    if (f.size() < kFlightFields || !IsFolderFileName(f[1])) return false;
    double start, end;
    if (!ParseTime(f[7], start) || !ParseTime(f[8], end) || end < start) return false;
    // Fields 9 to 12 are two pairs: the odd ones are held to 90 degrees, the even ones to 180.
    // They are checked but not stored.
    for (size_t k = 9; k <= 12; ++k)
        if (!ParseCoordinate(f[k], k % 2 == 1 ? 90.0 : 180.0)) return false;
    // A model path is relative to the simulator's folder and stays inside it.
    if (f[14].size() > kLongestModelPath || CheckRelativeName(f[14].c_str(), kLongestModelPath) != NameProblem::kNone)
        return false;
    flight.track = f[1];
    flight.icao24 = ParseIcao24(f[2]);
    flight.callsign = f[3];
    flight.type_code = f[4];
    flight.operator_code = f[5];
    flight.phase = f[13];
    flight.model = f[14];
    flight.start_of_day = std::fmod(start, 86400.0);
    // Taken from the full times, so a flight across midnight stays positive: 23:59:50 to 00:00:10
    // the next day gives start_of_day 86390 and duration 20.
    flight.duration = end - start;
    return true;
}

}  // namespace

DayFileOutcome ParseDayText(const std::string &text, DayFileData &out) {
    DayFileData day;
    int32_t number = 0;
    size_t from = 0;
    bool marked = false;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        // A last line without a newline ends at the end of the text; from then passes the size and
        // the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!marked) {
            // A UTF-8 byte order mark would otherwise become part of the first field and hide the
            // format's mark.
            if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            const std::vector<std::string> first = Fields(line);
            if (first.size() < 2 || first[0] != kDayMark) return {DayFileStatus::kNotADayFile, number};
            if (first[1] != kKnownVersion) return {DayFileStatus::kUnknownVersion, number};
            marked = true;
            continue;
        }
        // Blank and '#' lines are skipped after number was raised, so a reported line matches the
        // one an editor shows.
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Fields(line);
        long days;
        // Records of an unknown kind match no branch and are passed over. A repeated airport or
        // date replaces the earlier one.
        if (f[0] == "airport") {
            if (f.size() < 5 || f[1].empty() || !ParseCoordinate(f[2], 90.0) || !ParseCoordinate(f[3], 180.0))
                return {DayFileStatus::kDamaged, number};
            day.airport = f[1];
        } else if (f[0] == "date") {
            if (f.size() < 2 || f[1].size() != 10 || !ParseDate(f[1], days)) return {DayFileStatus::kDamaged, number};
            day.date = f[1];
        } else if (f[0] == "flight") {
            DayFlight flight;
            if (!ParseFlight(f, flight)) return {DayFileStatus::kDamaged, number};
            day.flights.push_back(std::move(flight));
        }
    }
    if (!marked) return {DayFileStatus::kNotADayFile, 1};
    if (day.airport.empty() || day.date.empty()) return {DayFileStatus::kDamaged, 0};
    out = std::move(day);
    return {DayFileStatus::kRead, 0};
}

DayFileOutcome ReadDayFile(const char *path, DayFileData &out) {
    FILE *file = OpenRegularFile(path, "rb");
    if (file == nullptr) return {DayFileStatus::kCannotOpen, 0};
    std::string text;
    char block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        text.append(block, got);
        // Tested after each block, so the text outgrows the limit by at most one block. The test
        // below then reports the oversized file as kCannotOpen, just like a read error.
        if (static_cast<long>(text.size()) > kLargestDayFile) break;
    }
    const bool failed = std::ferror(file) != 0 || static_cast<long>(text.size()) > kLargestDayFile;
    std::fclose(file);
    if (failed) return {DayFileStatus::kCannotOpen, 0};
    return ParseDayText(text, out);
}
