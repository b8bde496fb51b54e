// The set that plays a recording back: its longest tracks, one a slot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RecordedTrack {
    std::string file_name;  // in Volantra's folder
    int32_t records;
};

// Up to 19 of the tracks with records, the longest first, each looping from its first frame;
// false when the file could not be written.
bool WriteRecordedSet(const std::string &path, std::vector<RecordedTrack> tracks);
