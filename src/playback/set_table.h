// Which track each slot plays and how, as a set file holds it: the set table the slots are
// loaded from and saved to, and the name of the set last read.
#pragma once
#include <cstdint>

#include "tracks/set_format.h"

inline constexpr int kLastLoadedSetSize = 512;

// Entry s belongs to slot s; entry 0 is never applied.
extern SetEntry set_table[kSetEntryCount];
// File name part of the set file last read; empty at start.
extern char last_loaded_set[kLastLoadedSetSize];

void ZeroSetTable();
// No set counts as loaded any more: the next automatic load reads even the same set again.
void ForgetLoadedSet();
// The entry no longer names a track: its flags, offset and marks 0, its name empty; the
// bytes after the name's first and the reserved bytes stay as they were.
void ClearSetEntry(int32_t slot);
// The entry names a track: in_use set and a non-empty name terminated inside its buffer.
bool SetEntryInUse(int32_t slot);
