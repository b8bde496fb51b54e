// Flight logs of other programs as the importers read them: timed positions of aircraft.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vld {

struct Fix {
    double time;  // seconds; since 1970 when the log tells the date
    double latitude, longitude;
    double elevation;  // metres above the ellipsoid or sea level, as the log has it
    std::optional<bool> on_ground;
};

struct FlightLog {
    std::string id;  // the aircraft (an icao24 address), empty when the log holds one
    std::vector<Fix> fixes;
};

// Which of two altitudes a log may carry: satellite (geometric) or barometric.
enum class AltitudeSource { kGnss, kPressure };

std::vector<FlightLog> ReadIgc(const std::string &path, AltitudeSource altitude);
std::vector<FlightLog> ReadGpx(const std::string &path);
std::vector<FlightLog> ReadKml(const std::string &path);
std::vector<FlightLog> ReadCsv(const std::string &path, AltitudeSource altitude);

// The whole file as text; InputError when it cannot be read.
std::string ReadText(const std::string &path);

// Adds a fix after checking it: InputError (with where) for values no flight has and for
// times going backwards; a fix at the time of the one before is dropped.
class FixChecker {
public:
    FixChecker(std::string path) : path_(std::move(path)) {}
    void add(FlightLog &log, const Fix &fix, const std::string &where);
    size_t duplicates() const { return duplicates_; }

private:
    std::string path_;
    size_t duplicates_ = 0;
};

}  // namespace vld
