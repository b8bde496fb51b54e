// Flight loops, scheduled on the fixed-step sim clock.
#pragma once

namespace xpsim::processing {

// Calls every flight loop that is due at the current sim time, once; run once per frame.
void runFlightLoops();
void reset();

}  // namespace xpsim::processing
