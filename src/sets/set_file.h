// Sets: which track each slot plays and how, kept in the set table and saved as set files.
#pragma once
#include <cstddef>
#include <cstdint>

#include "sets/set_format.h"

inline constexpr int kLastLoadedSetSize = 512;

// Entry s belongs to slot s; entry 0 is never applied.
extern SetEntry set_table[kSetEntryCount];
// File name part of the set file last read; empty at start.
extern char last_loaded_set[kLastLoadedSetSize];

enum class SetCaller { AutoStart, AutoLoad, LoadSetFile };

void ZeroSetTable();
// No set counts as loaded any more: the next automatic load reads even the same set again.
void ForgetLoadedSet();
// The entry no longer names a track: its flags, offset and marks 0, its name empty; the
// bytes after the name's first and the reserved bytes stay as they were.
void ClearSetEntry(int32_t slot);
// The entry names a track: in_use set and a non-empty name terminated inside its buffer.
bool SetEntryInUse(int32_t slot);
// 1 when the file was read into the set table; 0 (with a message box) when it cannot be opened.
int32_t LoadSetFile(const char *path);
// The automatic loading's reader: 0 without a word for the set last loaded or a file that
// cannot be opened; otherwise clears all slots and reads the file. 1 when read.
int32_t ReadAutoLoadSetFile(const char *path);
// Writes the set table, refreshed from the track table, to path.
void SaveSetFile(const char *path);
// Loads every entry in use into its slot.
void ApplySetTable(SetCaller caller);
// The part of path after its last directory separator into out (out_size bytes); 0 and out
// unchanged when path holds no separator.
int32_t ExtractFileName(const char *path, char *out, size_t out_size);
