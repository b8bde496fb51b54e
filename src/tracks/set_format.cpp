/*
 * Moves the whole set table between memory and disk as raw bytes, and tells which entries name a
 * track.
 */
#include "tracks/set_format.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "platform/files.h"

SetReadStatus ReadSetTable(const char *path, SetTable &table) {
    FILE *file = OpenRegularFile(path, "rb");
    if (file == nullptr) return SetReadStatus::kCannotOpen;
    // Cleared first, so entries beyond the end of a short file are zero.
    table = SetTable{};
    const size_t whole = std::fread(table.data(), sizeof(SetEntry), table.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return SetReadStatus::kReadFailed;
    // fread may have left part of an entry behind the whole ones. A 700-byte file holds two
    // entries of 300; its last 100 bytes landed in table[2], which is cleared.
    if (whole < table.size()) table[whole] = SetEntry{};
    return SetReadStatus::kRead;
}

bool WriteSetTable(const char *path, const SetTable &table) {
    const std::array<std::span<const std::byte>, 1> parts = {std::as_bytes(std::span(table))};
    return ReplaceFileContents(path, parts);
}

bool EntryNamesTrack(const SetEntry &entry) {
    return entry.in_use != 0 && entry.track_name[0] != '\0' &&
           std::memchr(entry.track_name, '\0', sizeof entry.track_name) != nullptr;
}
