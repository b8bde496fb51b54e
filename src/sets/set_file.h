// Sets: set files read into the set table and applied to the slots, and the slots saved as
// set files.
#pragma once
#include <cstddef>
#include <cstdint>

#include "playback/set_table.h"

enum class SetCaller { AutoStart, AutoLoad, LoadSetFile };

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
