// Set files as the tool reads them, and where the tracks they name lie.
#pragma once
#include <cstdint>
#include <string>

#include "tracks/set_format.h"

namespace vld {

struct SetFile {
    std::string path;
    SetTable table{};
    uint64_t file_size = 0;
    std::string damage;  // the first fault found, with its place; "" when none
};

// True for a name ending in ".vls" (any case).
bool IsSetPath(const std::string &path);
// Reads a set file; InputError when it cannot be read at all.
SetFile ReadSet(const std::string &path);

// The entry's track name up to its terminating zero.
std::string TrackName(const SetEntry &entry);
// Where the plug-in finds the entry's track: beside the set file. Empty for a name the
// plug-in refuses (too long, or leaving the folder).
std::string TrackPath(const std::string &set_path, const SetEntry &entry);
// Why the plug-in refuses the name, or "" when it takes it.
std::string NameRefusal(const char *name);

}  // namespace vld
