// Whole track data files in memory: read with every byte checked, written by safe replacement.
#pragma once
#include <cstdint>
#include <cstdio>

#include "tracks/frame_records.h"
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
    // A version 1 record fills the start of its record, where its fields belong; the rest is 0.
    FrameRecords records;
};

TrackFileStatus ReadTrackData(const char *path, int32_t record_length, TrackData &out);
// Reads the header of an open file at byte 0 and counts the whole records of the given length
// behind it, leaving the file at the first record.
TrackFileStatus ReadHeaderAndCount(FILE *file, int32_t record_length, FileHeader &header, int32_t &count);
// count records of record_length bytes from the file position, in one read, each into the start
// of its 144-byte record with the rest 0; false when the read comes back short.
bool ReadRecords(FILE *file, int32_t record_length, FrameRecord *records, size_t count);
// Header and records written over path through a temporary file; false when any byte failed.
bool WriteTrackData(const char *path, const FileHeader &header, const FrameRecord *records, size_t count);
// The header a converter writes: current sizes, the given version, file type 1, the frame
// offset, frame rate and aircraft path of the source.
FileHeader ConvertedHeader(const FileHeader &source, int32_t version);
