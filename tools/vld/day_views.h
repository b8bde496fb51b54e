// A day file looked into: its figures for vld info, its picture for vld plot.
#pragma once
#include <optional>
#include <string>

namespace vld {

// Prints what the day holds; InputError when it or one of its tracks cannot be read.
void PrintDay(const std::string &path);

// Every flight of the day coloured by phase around the airport; with a time of day
// (seconds after midnight UTC), the traffic of that moment.
void PlotDay(const std::string &path, const std::string &output, std::optional<double> time_of_day);

}  // namespace vld
