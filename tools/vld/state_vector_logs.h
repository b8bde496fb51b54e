// A state-vector table as vld import reads it: one flight log an aircraft, through the
// streaming parser of vld day.
#pragma once
#include <string>
#include <vector>

#include "flight_log.h"

namespace vld {

// The logs in the order their aircraft first appear, each fix at the altitude of the kind
// asked for where the row has it, else the other. InputError at the first row that cannot
// be read.
std::vector<FlightLog> ReadStateVectorLogs(const std::string &path, AltitudeSource altitude);

}  // namespace vld
