// The user's aircraft as one frame record: the datarefs of Volantra's dataref block 0 and the
// world position.
#pragma once
#include "tracks/track_format.h"

void BindOwnAircraft();
FrameRecord SampleOwnAircraft(float elapsed_time);
// The user's aircraft model relative to the simulator root, with '/' separators; false (and
// out empty) when the model lies outside the root.
bool OwnAircraftPath(char (&out)[kAircraftPathSize]);
