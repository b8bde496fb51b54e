// Where a record stands in the simulator's local frame in use now.
#pragma once
#include <cstdint>

#include "playback/interpolation.h"
#include "playback/local_position_cache.h"
#include "tracks/track_format.h"

// The local position of a world position (altitude in feet), from the cache when it holds it
// for the origin in use.
LocalPoint CachedLocalPosition(LocalPositionCache &cache, double latitude, double longitude, double altitude);
// Version 3 records: their world position in the frame in use, since their stored local fields
// are in the frame they were recorded in. Older records have only those fields.
LocalPoint RecordLocalPosition(const FrameRecord &record, int32_t version, LocalPositionCache &cache);
// The local position of the slot's current record, where its label goes; false when the slot
// holds no records.
bool CurrentRecordLocalPosition(int32_t slot, LocalPoint &position);
