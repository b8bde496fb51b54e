// The day file (.vlday): an airport's flights of one UTC day, each with its track beside it.
// UTF-8 text, one record a line, fields separated by one TAB, "#" lines ignored; the first
// line names the format and its version. docs/day-file.md describes it for other producers.
#pragma once
#include <string>
#include <vector>

namespace vld {

inline constexpr const char *kDayFileMark = "volantra-day";
inline constexpr int kDayFileVersion = 1;

struct DayEntry {
    std::string track;  // file name in the day file's folder
    std::string icao24, callsign, type_code, operator_code, registration;
    double start = 0, end = 0;  // seconds since 1970, UTC
    double first_latitude = 0, first_longitude = 0, last_latitude = 0, last_longitude = 0;
    std::string phase;  // arrival, departure, overflight, local or taxi
    std::string model;  // relative to the simulator's folder; empty for the default
};

struct DayFile {
    std::string airport;
    double latitude = 0, longitude = 0, elevation = 0;  // degrees, metres
    std::string date;  // yyyy-mm-dd
    std::vector<std::string> sources;
    std::vector<DayEntry> flights;
};

std::string DayFileText(const DayFile &day);
// InputError naming the line for a file of another format or version, or a damaged record;
// lines of a kind unknown to this version are skipped.
DayFile ReadDayFile(const std::string &path);
bool IsDayPath(const std::string &path);

// "yyyy-mm-ddThh:mm:ss.sZ"
std::string DayTime(double seconds);
// A field as the format holds it: TABs and line ends would cut the record.
std::string DayField(const std::string &text);

}  // namespace vld
