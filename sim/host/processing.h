// LEAD NOTE (temporary, the lead removes it): before any change read /work/main/TEAM_RULES.md (own build dir, commits, deadline, naming rules).
// Flight loops, scheduled on the fixed-step sim clock.
#pragma once

namespace xpsim::processing {

// Calls every flight loop that is due at the current sim time, once; run once per frame.
void runFlightLoops();
void reset();

}  // namespace xpsim::processing
