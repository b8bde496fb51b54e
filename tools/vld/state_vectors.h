// Rows of the state-vector tables of public ADS-B archives (time, icao24, lat, lon, velocity,
// heading, vertrate, callsign, onground, ..., baroaltitude, geoaltitude, lastposupdate, ...),
// found by the names in the header line, one row at a time.
#pragma once
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive_input.h"

namespace vld {

struct StateVector {
    double time;               // seconds since 1970
    std::string_view icao24;   // lower case hexadecimal
    double latitude, longitude;
    double velocity = NAN;     // over the ground, m/s
    double track = NAN;        // degrees clockwise from north
    double vertical_rate = NAN;  // m/s
    double altitude = NAN;     // metres: geometric where given, else barometric
    double geometric = NAN, barometric = NAN;  // metres, NaN when not given
    double position_time = NAN;  // lastposupdate: when the position was received
    std::string_view callsign;   // without its padding blanks
    int on_ground = -1;          // 1, 0, or -1 when not given
};

// Parses one number in the archive's plain decimal form ("1.5", "-3", "4e2"): the whole text.
std::optional<double> ParseDecimal(std::string_view text);

class StateVectorReader {
public:
    // Reads the header line; InputError when it names no time, icao24, lat and lon.
    explicit StateVectorReader(PartReader &lines);

    // Leaves out, before the rest of the row is parsed, positions outside a box of degrees.
    void keepOnly(double south, double north, double west, double east);
    // Takes any id other programs give their aircraft, not only 24-bit addresses.
    void acceptAnyId() { any_id_ = true; }
    // A row that cannot be read is an InputError ("FILE: line N: what") instead of counted.
    void stopAtUnreadable() { stop_at_unreadable_ = true; }
    // Called for each row left out for want of a position, while the reader is on its line.
    void onWithoutPosition(std::function<void()> told) { without_position_told_ = std::move(told); }

    // The next row with a position inside the box. Rows that cannot be read are counted and
    // left out, the first of them kept in firstUnreadable().
    bool next(StateVector &row);

    size_t unreadable() const { return unreadable_; }
    const std::string &firstUnreadable() const { return first_unreadable_; }
    size_t withoutPosition() const { return without_position_; }

private:
    bool refuse(const std::string &what);

    PartReader &lines_;
    size_t columns_ = 0;
    int time_, icao24_, latitude_, longitude_, velocity_, track_, vertical_rate_, callsign_, on_ground_, baro_, geo_,
        position_time_;
    double south_ = -90, north_ = 90, west_ = -180, east_ = 180;
    std::vector<std::string_view> fields_;
    std::string icao24_text_;
    size_t unreadable_ = 0, without_position_ = 0;
    std::string first_unreadable_;
    bool any_id_ = false, stop_at_unreadable_ = false;
    std::function<void()> without_position_told_;
};

}  // namespace vld
