// A day file looked into: its figures for vld info, its picture for vld plot.
#pragma once
#include <optional>
#include <string>

namespace vld {

// Prints what the day holds; InputError when it or one of its tracks cannot be read.
void PrintDay(const std::string &path);

// Every flight of the day coloured by phase around the airport; with a time of day
// ("HH:MM", UTC), the traffic of that moment. UsageError for another form of time.
void PlotDay(const std::string &path, const std::string &output, const std::optional<std::string> &at_time);

}  // namespace vld
