// The demo root read back: tracks, sets, settings and the airport database.
#pragma once
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sets/set_file.h"
#include "tracks/track_format.h"

namespace demo {

namespace fs = std::filesystem;

inline const fs::path kRoot = fs::path(VOLANTRA_SOURCE_DIR) / "demo";
inline fs::path PluginFolder(const fs::path &root) { return root / "Resources" / "plugins" / "Volantra"; }

// A file that cannot be opened gives an empty string, not an exception; ReadTrack and ReadSet then
// return empty results.
inline std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Track {
    FileHeader header{};
    std::vector<FrameRecord> records;
};

// A file shorter than a header gives a zeroed header and no records. The record count follows from
// the file size and sizeof(FrameRecord), not from the header's own record_size, and a partial
// record at the end is dropped.
inline Track ReadTrack(const fs::path &path) {
    const std::string bytes = ReadBytes(path);
    Track track;
    if (bytes.size() < sizeof(FileHeader)) return track;
    std::memcpy(&track.header, bytes.data(), sizeof track.header);
    track.records.resize((bytes.size() - sizeof(FileHeader)) / sizeof(FrameRecord));
    std::memcpy(track.records.data(), bytes.data() + sizeof(FileHeader), track.records.size() * sizeof(FrameRecord));
    return track;
}

// The number of entries follows the file size, with a partial one dropped, so code that indexes
// the result must check the size first.
inline std::vector<SetEntry> ReadSet(const fs::path &path) {
    const std::string bytes = ReadBytes(path);
    std::vector<SetEntry> entries(bytes.size() / sizeof(SetEntry));
    std::memcpy(entries.data(), bytes.data(), entries.size() * sizeof(SetEntry));
    return entries;
}

// Key lines "Key = Value" of the settings file; the value without its leading blank.
inline std::map<std::string, std::string> ReadSettings(const fs::path &path) {
    std::map<std::string, std::string> settings;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t equals = line.find(" = ");
        // A ';' anywhere drops the line, even one behind a value. The split is at the first " = ",
        // so a later one stays in the value; of two equal keys the last wins.
        if (line.find(';') == std::string::npos && equals != std::string::npos)
            settings[line.substr(0, equals)] = line.substr(equals + 3);
    }
    return settings;
}

struct Airport {
    std::string id;
    double latitude, longitude, elevation;
};

// The stand-in's airport database: "identifier,name,latitude,longitude,elevation" lines.
inline std::vector<Airport> ReadAirports(const fs::path &path) {
    std::vector<Airport> airports;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
        // A line of five columns with the last one empty is passed over too: getline yields no
        // field after a final comma, which leaves four.
        if (fields.size() == 5) airports.push_back({fields[0], std::stod(fields[2]), std::stod(fields[3]), std::stod(fields[4])});
    }
    return airports;
}

}  // namespace demo
