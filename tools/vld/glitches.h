// Fixes no aircraft flew: a satellite receiver's glitch puts one fix far off the path, or
// at a speed no aircraft reaches. They are left out of the log before it is resampled.
#pragma once
#include <vector>

#include "flight_log.h"

namespace vld {

inline constexpr double kGlitchSpeed = 600.0;          // m/s, beyond any aircraft these logs come from
inline constexpr double kGlitchAcceleration = 49.0;    // m/s², 5 g
inline constexpr double kGlitchTolerance = 50.0;       // metres of receiver noise

// The fixes less the glitches, each told to the report. A fix is a glitch when reaching it
// from the fix before takes more than kGlitchSpeed, or when it lies farther off the straight
// line between its neighbours than kGlitchTolerance plus what kGlitchAcceleration could bend
// the path in the time between them.
std::vector<Fix> WithoutGlitches(const std::vector<Fix> &fixes, ImportReport &report);

}  // namespace vld
