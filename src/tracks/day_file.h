// The day file (.vlday): an airport's flights of one UTC day, each with its track beside it in
// the plug-in folder. docs/day-file.md describes the format; this reader takes version 1.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char *kDayExtension = ".vlday";

struct DayFlight {
    std::string track;  // a file name of the day file's folder
    std::string callsign, type_code, operator_code, phase;
    uint32_t icao24;  // 0 when the field is not six hexadecimal digits
    std::string model;  // relative to the simulator's folder; empty for the track's own
    double start_of_day;  // seconds after midnight UTC of the first record
    double duration;      // seconds from the first record to the last
};

struct DayFileData {
    std::string airport;
    std::string date;  // yyyy-mm-dd
    std::vector<DayFlight> flights;
};

enum class DayFileStatus {
    kRead,
    kCannotOpen,
    kNotADayFile,     // the first line is not the format's mark and a version
    kUnknownVersion,  // a version this reader does not know
    kDamaged,         // a record it knows is malformed, or airport or date is missing
};

struct DayFileOutcome {
    DayFileStatus status;
    int32_t line;  // the line at fault, 0 when none
};

// Reads the whole file; out is replaced only when it was read.
DayFileOutcome ReadDayFile(const char *path, DayFileData &out);
// "volantra-day 1" lines and the rest from text, for the readers of files and the tests.
DayFileOutcome ParseDayText(const std::string &text, DayFileData &out);
