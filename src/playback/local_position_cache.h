// The local positions of the last two world positions a slot asked for, so that each record is
// transformed once while it is the current record or a neighbour, and again only after the
// local origin moves (record_position.h reads and fills it).
#pragma once
#include <cstdint>

struct LocalPositionCache {
    struct Entry {
        double latitude, longitude, altitude;
        uint32_t origin_moves;
        bool filled;
        double x, y, z;
    };
    Entry entries[2];
    uint8_t older;  // the entry a new position replaces
};
