// Distances, bearings and times of positions on the Earth, for speeds, headings and turns.
#pragma once
#include <optional>
#include <string>

#include "frame/local_frame.h"

namespace vld {

using xpsim::WorldPosition;

inline constexpr double kEarthRadius = 6371008.8;  // mean radius, metres
inline constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

// Along the surface, on a sphere: good to a few parts in a thousand, which is all speeds
// and headings ask of it.
double SurfaceDistance(const WorldPosition &from, const WorldPosition &to);
// Initial course from one position to the other, degrees 0 to 360 clockwise from north.
double Bearing(const WorldPosition &from, const WorldPosition &to);
// The angle from one heading to the other, -180 to 180.
double HeadingChange(double from, double to);

// Seconds since 1970-01-01 00:00 UTC from "YYYY-MM-DDTHH:MM:SS[.fff][Z|+HH:MM]" (also with
// a blank instead of the T).
std::optional<double> ParseIsoTime(const std::string &text);
// "HH:MM[:SS[.fff]]" as seconds after midnight.
std::optional<double> ParseTimeOfDay(const std::string &text);
// The time as ISO 8601 text; a time outside the years 0 to 9999 as plain seconds.
std::string IsoTime(double seconds);
// Seconds since 1970 of 0000-01-01 and of the end of 9999: the times a log may hold.
inline constexpr double kEarliestTime = -62167219200.0, kLatestTime = 253402300800.0;
// Days since 1970-01-01 of a civil date.
long long DaysFromCivil(long long year, unsigned month, unsigned day);

}  // namespace vld
