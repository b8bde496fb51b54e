// Set files (".vls"): the 20 set entries as they lie in memory, no header.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kSetEntryCount = 20;
inline constexpr int kTrackNameSize = 256;

struct SetEntry {
    int32_t in_use;
    char track_name[kTrackNameSize];  // relative to the plug-in folder
    int32_t offset;                   // frame_position when saved; start frame when applied
    int32_t loaded;
    int32_t mark_in;
    int32_t mark_out;
    int32_t loop;
    uint8_t reserved[20];  // kept as read
};

static_assert(sizeof(SetEntry) == 300);
static_assert(offsetof(SetEntry, track_name) == 4);
static_assert(offsetof(SetEntry, offset) == 260);
static_assert(offsetof(SetEntry, loaded) == 264);
static_assert(offsetof(SetEntry, mark_in) == 268);
static_assert(offsetof(SetEntry, mark_out) == 272);
static_assert(offsetof(SetEntry, loop) == 276);
static_assert(offsetof(SetEntry, reserved) == 280);

using SetTable = std::array<SetEntry, kSetEntryCount>;

enum class SetReadStatus { kRead, kCannotOpen, kReadFailed };

// Reads up to 20 entries from the start of the file. An entry the file holds only in part is
// zeroed like the entries beyond its end.
SetReadStatus ReadSetTable(const char *path, SetTable &table);
// The 20 entries written over path through a temporary file; false when any byte failed.
bool WriteSetTable(const char *path, const SetTable &table);
// The entry names a track: in_use set and a non-empty name terminated inside its buffer.
bool EntryNamesTrack(const SetEntry &entry);
