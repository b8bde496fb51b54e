/*
 * Computes distances and angles between positions on a sphere, and turns time texts into seconds
 * and back. ParseIsoTime and IsoTime count days by the same calendar arithmetic, one forwards and
 * one backwards, so a change to either must be matched in the other. The parsers return nullopt
 * for text they refuse and leave the message to the caller.
 */
#include "geo.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace vld {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

}  // namespace

// The haversine formula, which stays exact for fixes close together, where the arc cosine form
// loses its digits.
double SurfaceDistance(const WorldPosition &from, const WorldPosition &to) {
    const double phi1 = from.latitude * kRadians, phi2 = to.latitude * kRadians;
    const double dphi = phi2 - phi1, dlambda = (to.longitude - from.longitude) * kRadians;
    const double a = std::sin(dphi / 2) * std::sin(dphi / 2) +
                     std::cos(phi1) * std::cos(phi2) * std::sin(dlambda / 2) * std::sin(dlambda / 2);
    // Rounding can lift a just above 1 for points on opposite sides of the Earth, and asin would
    // then give NaN.
    return 2.0 * kEarthRadius * std::asin(std::sqrt(std::fmin(1.0, a)));
}

double Bearing(const WorldPosition &from, const WorldPosition &to) {
    const double phi1 = from.latitude * kRadians, phi2 = to.latitude * kRadians;
    const double dlambda = (to.longitude - from.longitude) * kRadians;
    const double y = std::sin(dlambda) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dlambda);
    const double bearing = std::atan2(y, x) / kRadians;
    // atan2 gives -180 to 180, so due west comes as -90 and leaves as 270.
    return bearing < 0.0 ? bearing + 360.0 : bearing;
}

double HeadingChange(double from, double to) {
    // fmod leaves less than a full turn either way, so one correction is enough: from 350 to 10
    // gives -340, then 20.
    double change = std::fmod(to - from, 360.0);
    if (change > 180.0) change -= 360.0;
    if (change < -180.0) change += 360.0;
    return change;
}

long long DaysFromCivil(long long year, unsigned month, unsigned day) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(year - era * 400);
    // Days since 1 March: for January the month index is 10, (153 * 10 + 2) / 5 = 306. So
    // 1970-01-01 has era 4, year 369 and day 306, which come to 719468 days and a result of 0.
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

std::optional<double> ParseIsoTime(const std::string &text) {
    int year, month, day, hour, minute, consumed = 0;
    double second;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d:%lf%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second < 0 || second >= 61)
        return std::nullopt;
    double offset = 0.0;
    const std::string zone = text.substr(static_cast<size_t>(consumed));
    int zone_hours, zone_minutes;
    if (zone.empty() || zone == "Z") {
    } else if (std::sscanf(zone.c_str(), "%*1[+-]%2d:%2d", &zone_hours, &zone_minutes) == 2 && zone.size() == 6) {
        // The offset is subtracted below: 12:00+02:00 is 10:00 UTC.
        offset = (zone_hours * 60.0 + zone_minutes) * 60.0 * (zone[0] == '-' ? -1.0 : 1.0);
    } else {
        return std::nullopt;
    }
    const double days = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
    return days * 86400.0 + hour * 3600.0 + minute * 60.0 + second - offset;
}

std::optional<double> ParseTimeOfDay(const std::string &text) {
    int hours, minutes, consumed = 0;
    double seconds = 0;
    // Without seconds the first pattern fails and the second sets consumed anew; "12:30:" is
    // refused, as only five of its six characters are consumed.
    if ((std::sscanf(text.c_str(), "%2d:%2d:%lf%n", &hours, &minutes, &seconds, &consumed) == 3 ||
         std::sscanf(text.c_str(), "%2d:%2d%n", &hours, &minutes, &consumed) == 2) &&
        static_cast<size_t>(consumed) == text.size() && hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60 &&
        seconds >= 0 && seconds < 60 && std::isdigit(static_cast<unsigned char>(text[0])))
        return hours * 3600.0 + minutes * 60.0 + seconds;
    return std::nullopt;
}

std::string IsoTime(double seconds) {
    char text[128];
    if (!(seconds >= kEarliestTime && seconds < kLatestTime)) {
        std::snprintf(text, sizeof text, "%g s", seconds);
        return text;
    }
    const double whole = std::floor(seconds);
    long long z = static_cast<long long>(whole) / 86400;
    long long rest = static_cast<long long>(whole) - z * 86400;
    // Division rounds towards zero, so -1 s gives day 0 and rest -1, corrected to day -1 and
    // 86399, the last second of 1969.
    if (rest < 0) {
        rest += 86400;
        --z;
    }
    // Civil date from days since 1970 (the inverse of DaysFromCivil).
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = static_cast<long long>(yoe) + era * 400 + (month <= 2);
    const int milliseconds = static_cast<int>(std::lround((seconds - whole) * 1000.0));
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03dZ", year, month, day, rest / 3600,
                  rest / 60 % 60, rest % 60, milliseconds > 999 ? 999 : milliseconds);
    return text;
}

}  // namespace vld
