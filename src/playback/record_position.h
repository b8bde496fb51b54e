// Where a record stands in the simulator's local frame in use now.
#pragma once
#include <cstdint>

#include "playback/interpolation.h"
#include "tracks/track_format.h"

// Version 3 records: their world position through XPLMWorldToLocal, since their stored local
// fields are in the frame they were recorded in. Older records have only those fields.
LocalPoint RecordLocalPosition(const FrameRecord &record, int32_t version);
