/*
 * Answers local positions for records by one of two routes. Records older than version 3 answer
 * with their stored fields, and newer ones go through a two-entry cache whose misses ask the
 * simulator to convert the world position.
 */
#include "playback/record_position.h"

#include <XPLMGraphics.h>

#include <algorithm>

#include "playback/local_origin.h"
#include "playback/track_table.h"

LocalPoint CachedLocalPosition(LocalPositionCache &cache, double latitude, double longitude, double altitude) {
    for (uint8_t k = 0; k < 2; ++k) {
        const LocalPositionCache::Entry &e = cache.entries[k];
        // The coordinates are compared exactly, and an entry filled before local_origin_moves last
        // changed no longer matches.
        if (e.filled && e.origin_moves == local_origin_moves && e.latitude == latitude && e.longitude == longitude &&
            e.altitude == altitude) {
            // The entry just hit is kept: after a hit on entry 0, the next miss overwrites entry
            // 1.
            cache.older = static_cast<uint8_t>(1 - k);
            return {e.x, e.y, e.z};
        }
    }
    LocalPositionCache::Entry &e = cache.entries[cache.older];
    e = {latitude, longitude, altitude, local_origin_moves, true, 0.0, 0.0, 0.0};
    XPLMWorldToLocal(latitude, longitude, altitude / kFeetPerMetre, &e.x, &e.y, &e.z);
    cache.older = static_cast<uint8_t>(1 - cache.older);
    return {e.x, e.y, e.z};
}

LocalPoint RecordLocalPosition(const FrameRecord &record, int32_t version, LocalPositionCache &cache) {
    if (version < 3) return {record.local_x, record.local_y, record.local_z};
    return CachedLocalPosition(cache, record.latitude, record.longitude, record.altitude);
}

bool CurrentRecordLocalPosition(int32_t slot, LocalPoint &position) {
    TrackSlot &s = slots[slot];
    const FrameRecords &records = s.track_records;
    if (records.empty()) return false;
    // The all-slots buttons move the index of a cleared slot too, past the records it holds.
    const int32_t last = static_cast<int32_t>(records.size()) - 1;
    // With 10 records an index of 12 reads record 9 and -3 reads record 0; record_index itself is
    // not changed.
    const FrameRecord &record = records[static_cast<size_t>(std::clamp(s.record_index, 0, last))];
    position = RecordLocalPosition(record, s.track_version, s.local_positions);
    return true;
}
