/*
 * Reads a set file into its table, notes the first damage found, and turns the names in its
 * entries into paths. ReadSet still returns a damaged file, with damage filled in, so callers must
 * look at that field before relying on the entries.
 */
#include "set_input.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cli.h"
#include "tracks/file_names.h"
#include "utf8_path.h"

namespace vld {

namespace {

// The messages below spell this layout out in figures, so a change to SetTable must change them
// too.
constexpr uint64_t kSetFileSize = sizeof(SetTable);

// Size comes first, since the entries are worth checking only in a file of the right length.
std::string FindDamage(const SetFile &set) {
    char text[256];
    if (set.file_size < kSetFileSize) {
        // A file of 650 bytes holds entries 0 and 1 whole, so 650 / 300 names entry 2 as the first
        // one cut.
        std::snprintf(text, sizeof text,
                      "byte %llu: truncated: a set file has 20 entries of 300 bytes; entries %llu to 19 are "
                      "missing or cut",
                      static_cast<unsigned long long>(set.file_size),
                      static_cast<unsigned long long>(set.file_size / sizeof(SetEntry)));
        return text;
    }
    if (set.file_size > kSetFileSize) {
        std::snprintf(text, sizeof text, "byte 6000: %llu bytes follow the 20 entries of a set file",
                      static_cast<unsigned long long>(set.file_size - kSetFileSize));
        return text;
    }
    for (size_t s = 0; s < set.table.size(); ++s) {
        const SetEntry &entry = set.table[s];
        // Entries not in use are passed over, whatever their name field holds.
        if (entry.in_use != 0 && std::memchr(entry.track_name, '\0', sizeof entry.track_name) == nullptr) {
            std::snprintf(text, sizeof text, "byte %zu: entry %zu: track_name has no terminating zero",
                          s * sizeof(SetEntry) + offsetof(SetEntry, track_name), s);
            return text;
        }
    }
    return "";
}

}  // namespace

bool IsSetPath(const std::string &path) {
    return LowerCase(Utf8Path(path).extension().string()) == ".vls";
}

SetFile ReadSet(const std::string &path) {
    SetFile set;
    set.path = path;
    set.file_size = InputFileSize(path);
    if (ReadSetTable(path.c_str(), set.table) != SetReadStatus::kRead)
        throw InputError(path + ": cannot be read");
    // Must follow the read, as it looks at both the size and the table.
    set.damage = FindDamage(set);
    return set;
}

// The search stops at the end of the field; without a zero the whole field is the name.
std::string TrackName(const SetEntry &entry) {
    const void *end = std::memchr(entry.track_name, '\0', sizeof entry.track_name);
    const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char *>(end) - entry.track_name)
                                         : sizeof entry.track_name;
    return std::string(entry.track_name, length);
}

std::string NameRefusal(const char *name) {
    switch (CheckRelativeName(name, kMaxTrackNameLength)) {
    case NameProblem::kNone: return "";
    case NameProblem::kTooLong: return "longer than 254 characters";
    case NameProblem::kLeavesFolder: return "leaves the Volantra folder";
    }
    return "";
}

// An empty result means a refused name. For "logs/a.vls" and the name "day/one" the path is
// "logs/day/one".
std::string TrackPath(const std::string &set_path, const SetEntry &entry) {
    if (!NameRefusal(entry.track_name).empty()) return "";
    // The plug-in puts the name after its folder as it stands.
    return Utf8Text(Utf8Path(set_path).parent_path() / Utf8Path(TrackName(entry)));
}

}  // namespace vld
