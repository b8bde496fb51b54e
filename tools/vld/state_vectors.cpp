/*
 * Turns the lines of a state-vector table into checked StateVector rows. The constructor consumes
 * the header line and remembers where the named columns stand; next() then splits line after line
 * until one passes its checks or the input ends. Faulty rows go to refuse(), which throws or
 * counts depending on the mode, while rows without a position are counted apart. The row's icao24
 * is a view of a string the reader overwrites, so a caller must copy it before asking for the next
 * row.
 */
#include "state_vectors.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cli.h"
#include "geo.h"

namespace vld {

namespace {

// Gives -1 for a name the header lacks, which next() takes as "not given" for the optional
// columns. Of repeated names the first counts.
int Column(const std::vector<std::string> &header, const char *name) {
    const auto found = std::find(header.begin(), header.end(), name);
    return found == header.end() ? -1 : static_cast<int>(found - header.begin());
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Fields at commas; a field in double quotes (as database exports write text) loses them.
void Split(std::string_view line, std::vector<std::string_view> &fields) {
    // The caller's vector is reused from line to line, so splitting seldom allocates. The fields
    // are views and live no longer than the line's text.
    fields.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        std::string_view field = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
        fields.push_back(field);
        // The text after the last comma is a field even when empty: "a,,b," gives four fields,
        // which keeps the count comparable with the header's.
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    const char *p = text.data(), *end = p + text.size();
    if (p == end) return std::nullopt;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // Up to 18 digits exactly in an integer, then one scaling: as exact as strtod for the
    // archive's few decimals, and several times faster.
    uint64_t digits = 0;
    // count is the number of significant digits taken, so leading zeros do not use up the 18,
    // which fit in 64 bits. scale is the power of ten still owed: "12.50" gives digits 1250 and
    // scale -2, hence 1250 / 100 = 12.5.
    int count = 0, scale = 0;
    bool any = false;
    // Whole digits beyond the 18th are dropped but raise scale, which keeps the magnitude; in the
    // fraction below they can be dropped without a trace.
    for (; p != end && *p >= '0' && *p <= '9'; ++p, any = true)
        if (count < 18) digits = digits * 10 + static_cast<uint64_t>(*p - '0'), count += digits > 0;
        else ++scale;
    if (p != end && *p == '.') {
        for (++p; p != end && *p >= '0' && *p <= '9'; ++p, any = true)
            if (count < 18) digits = digits * 10 + static_cast<uint64_t>(*p - '0'), count += digits > 0, --scale;
    }
    // A lone sign or point has no digit and is no number.
    if (!any) return std::nullopt;
    // In "4e2" the loops stop at the e, and the whole text, sign included, is parsed afresh.
    if (p != end) {
        // Exponents and anything unusual take the careful road.
        const auto value = ParseNumber(std::string(text));
        return value;
    }
    // 1e22 is the largest power of ten a double holds exactly, so the table ends there and larger
    // scales go to ParseNumber.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double value = static_cast<double>(digits);
    if (scale < 0 && -scale <= 22) value /= kPowers[-scale];
    else if (scale > 0 && scale <= 22) value *= kPowers[scale];
    else if (scale != 0) return ParseNumber(std::string(text));
    return negative ? -value : value;
}

// Only a reference to lines is kept: it must outlive the reader, and its first line must not have
// been read yet.
StateVectorReader::StateVectorReader(PartReader &lines) : lines_(lines) {
    std::string_view line;
    if (!lines_.next(line)) throw InputError(lines_.where() + ": empty: no header line naming the columns");
    std::vector<std::string_view> names;
    Split(line, names);
    std::vector<std::string> header;
    for (std::string_view name : names) header.push_back(LowerCase(std::string(Trimmed(name))));
    columns_ = header.size();
    time_ = Column(header, "time"), icao24_ = Column(header, "icao24");
    latitude_ = Column(header, "lat"), longitude_ = Column(header, "lon");
    velocity_ = Column(header, "velocity"), track_ = Column(header, "heading");
    vertical_rate_ = Column(header, "vertrate"), callsign_ = Column(header, "callsign");
    on_ground_ = Column(header, "onground"), baro_ = Column(header, "baroaltitude");
    geo_ = Column(header, "geoaltitude"), position_time_ = Column(header, "lastposupdate");
    // Of the twelve columns these four are required. The others may be missing, and their values
    // then keep the defaults of StateVector.
    if (time_ < 0 || icao24_ < 0 || latitude_ < 0 || longitude_ < 0)
        throw InputError(lines_.where() + ": the header names no time, icao24, lat and lon columns: "
                                          "not a state-vector table");
}

void StateVectorReader::keepOnly(double south, double north, double west, double east) {
    south_ = south, north_ = north, west_ = west, east_ = east;
}

bool StateVectorReader::refuse(const std::string &what) {
    if (stop_at_unreadable_) throw InputError(lines_.where() + ": " + what);
    // Only the first fault is kept as text, the rest add to the count. The result is always false,
    // so that a caller can assign it straight to its own flag.
    if (unreadable_++ == 0) first_unreadable_ = lines_.where() + ": " + what;
    return false;
}

bool StateVectorReader::next(StateVector &row) {
    std::string_view line;
    while (lines_.next(line)) {
        // Blank lines are neither faults nor counted.
        if (line.empty()) continue;
        Split(line, fields_);
        if (fields_.size() != columns_) {
            refuse(std::to_string(fields_.size()) + " fields where the header has " + std::to_string(columns_));
            continue;
        }
        const std::string_view lat = fields_[latitude_], lon = fields_[longitude_];
        // An empty coordinate means the position is unknown, which is not a fault: it is counted
        // apart and never stops the reader.
        if (lat.empty() || lon.empty()) {
            ++without_position_;
            if (without_position_told_) without_position_told_();
            continue;
        }
        const auto latitude = ParseDecimal(lat), longitude = ParseDecimal(lon);
        if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
            refuse("the position \"" + std::string(lat) + "," + std::string(lon) + "\" is no latitude and longitude");
            continue;
        }
        // Rows on the edge of the box stay in. The test comes before time and id are looked at, so
        // a fault in those columns goes unreported for a row outside the box.
        if (*latitude < south_ || *latitude > north_ || *longitude < west_ || *longitude > east_) continue;
        // Callers pass the same row again and again; without the reset, a value missing here would
        // keep that of an earlier row.
        row = StateVector{};
        row.latitude = *latitude, row.longitude = *longitude;
        const std::string_view time = fields_[time_];
        // Plain seconds are tried first and ISO 8601 second, so a table may hold either form.
        if (const auto seconds = ParseDecimal(time)) row.time = *seconds;
        else if (const auto iso = ParseIsoTime(std::string(time))) row.time = *iso;
        else {
            refuse("the time \"" + std::string(time) + "\" is neither seconds nor an ISO 8601 time");
            continue;
        }
        const std::string_view id = Trimmed(fields_[icao24_]);
        if (id.empty()) {
            refuse("a row without an icao24");
            continue;
        }
        // Fewer than six digits are accepted too. The cast to unsigned char is needed because
        // isxdigit is undefined for negative char values.
        if (!any_id_ && (id.size() > 6 || !std::all_of(id.begin(), id.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c));
                         }))) {
            refuse("the icao24 \"" + std::string(id) + "\" is no 24-bit address in hexadecimal");
            continue;
        }
        icao24_text_ = LowerCase(std::string(id));
        row.icao24 = icao24_text_;
        bool good = true;
        // An absent column or an empty field leaves the NaN in place. A malformed one clears good,
        // and no later field sets it again, so the row is skipped after all of them were tried.
        auto optional = [&](int column, double &into) {
            if (column < 0 || fields_[column].empty()) return;
            const auto value = ParseDecimal(fields_[column]);
            if (value) into = *value;
            else good = refuse("\"" + std::string(fields_[column]) + "\" is not a number");
        };
        optional(velocity_, row.velocity);
        optional(track_, row.track);
        optional(vertical_rate_, row.vertical_rate);
        optional(position_time_, row.position_time);
        optional(baro_, row.barometric);
        optional(geo_, row.geometric);
        // Must follow the reading of both altitudes; it stays NaN when neither is given.
        row.altitude = std::isnan(row.geometric) ? row.barometric : row.geometric;
        if (!good) continue;
        if (callsign_ >= 0) row.callsign = Trimmed(fields_[callsign_]);
        if (on_ground_ >= 0) {
            const std::string_view flag = fields_[on_ground_];
            // An empty flag leaves on_ground at -1; a text outside these spellings refuses the
            // row.
            if (flag == "true" || flag == "True" || flag == "1") row.on_ground = 1;
            else if (flag == "false" || flag == "False" || flag == "0") row.on_ground = 0;
            else if (!flag.empty()) {
                refuse("onground \"" + std::string(flag) + "\" is neither true nor false");
                continue;
            }
        }
        return true;
    }
    return false;
}

}  // namespace vld
