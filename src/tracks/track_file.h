// Whole track data files in memory: read with every byte checked, written by safe replacement.
#pragma once
#include <cstdint>
#include <vector>

#include "tracks/track_format.h"

enum class TrackFileStatus {
    kRead,
    kCannotOpen,  // missing, empty name, folder, not a regular file
    kTooShort,    // shorter than a header
    kTooLarge,    // more records than a slot can hold
    kReadFailed,  // a read came back short
    kOutOfMemory, // the records do not fit in memory
};

struct TrackData {
    FileHeader header;
    // record_length bytes of each record are read into the start of a zeroed record, so the
    // fields of a version 1 record land where they belong and the rest stays 0.
    std::vector<FrameRecord> records;
};

TrackFileStatus ReadTrackData(const char *path, int32_t record_length, TrackData &out);
// Header and records written over path through a temporary file; false when any byte failed.
bool WriteTrackData(const char *path, const FileHeader &header, const FrameRecord *records, size_t count);
// The header a converter writes: current sizes, the given version, file type 1, the frame
// offset, frame rate and aircraft path of the source.
FileHeader ConvertedHeader(const FileHeader &source, int32_t version);
