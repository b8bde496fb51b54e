// Flight logs of other programs as the importers read them: timed positions of aircraft.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vld {

struct Fix {
    double time;  // seconds; since 1970 when the log tells the date
    double latitude, longitude;
    double elevation;  // metres above the ellipsoid or sea level, as the log has it; NaN when it has none
    std::optional<bool> on_ground;
    size_t line = 0;  // where the log holds it
};

struct FlightLog {
    std::string id;  // the aircraft (an icao24 address), empty when the log holds one
    std::vector<Fix> fixes;
};

// Which of two altitudes a log may carry: satellite (geometric) or barometric.
enum class AltitudeSource { kGnss, kPressure };

// What an import leaves out or changes of a log: each kind counted in one line at the end,
// and with --verbose each case told where it happens.
class ImportReport {
public:
    ImportReport(std::string path, bool verbose) : path_(std::move(path)), verbose_(verbose) {}
    // summary: what the count line says after the number ("fixes without a 3-D fix (V) left
    // out"); detail: this case ("line 12: ...").
    void note(const std::string &summary, const std::string &detail);
    // The count lines, once, in the order the kinds first came up.
    void summarise();
    const std::string &path() const { return path_; }

private:
    std::string path_;
    bool verbose_;
    std::vector<std::pair<std::string, size_t>> counts_;
};

std::vector<FlightLog> ReadIgc(const std::string &path, AltitudeSource altitude, ImportReport &report);
std::vector<FlightLog> ReadGpx(const std::string &path, ImportReport &report);
std::vector<FlightLog> ReadKml(const std::string &path, ImportReport &report);
std::vector<FlightLog> ReadCsv(const std::string &path, AltitudeSource altitude, ImportReport &report);
// Whether the (maybe compressed) CSV's header names an icao24 column: a state-vector table,
// as ADS-B archives publish them, read by ReadStateVectorLog, one log per icao24.
bool IsStateVectorTable(const std::string &path);
std::vector<FlightLog> ReadStateVectorLog(const std::string &path, AltitudeSource altitude, ImportReport &report);

// The whole file as text; InputError when it cannot be read.
std::string ReadText(const std::string &path);

// Adds a fix after checking it: InputError (with where) for values no flight has and for
// times going backwards; a fix at the time of the one before is left out and reported.
class FixChecker {
public:
    explicit FixChecker(ImportReport &report) : report_(report) {}
    void add(FlightLog &log, const Fix &fix, const std::string &where);

private:
    ImportReport &report_;
};

}  // namespace vld
