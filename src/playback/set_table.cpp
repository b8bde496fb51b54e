/*
 * Holds the set table and the name of the set last read, and empties them in place.
 */
#include "playback/set_table.h"

#include <cstring>

SetEntry set_table[kSetEntryCount];
char last_loaded_set[kLastLoadedSetSize];

void ZeroSetTable() {
    std::memset(set_table, 0, sizeof set_table);
}

void ForgetLoadedSet() { last_loaded_set[0] = '\0'; }

void ClearSetEntry(int32_t slot) {
    SetEntry &entry = set_table[slot];
    entry.in_use = 0;
    entry.track_name[0] = '\0';
    entry.offset = 0;
    entry.loaded = 0;
    entry.mark_in = 0;
    entry.mark_out = 0;
    entry.loop = 0;
}

bool SetEntryInUse(int32_t slot) {
    // The range is tested first, so an index outside the table never reads an entry.
    return slot >= 0 && slot < kSetEntryCount && EntryNamesTrack(set_table[slot]);
}
