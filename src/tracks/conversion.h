// Bringing track data files of versions 1 and 2 up to version 3.
#pragma once
#include <cstddef>
#include <cstdint>

struct TrackData;

// A version 1 track read into 144-byte records becomes version 2: no world position, the
// lights version 1 lacks off, the converters' header.
void UpgradeToVersion2(TrackData &data);
// A version 2 track becomes version 3: the world position of every record from its local
// position under the simulator's current local frame, the converters' header.
void UpgradeToVersion3(TrackData &data);

enum class ConversionOutcome { kWritten, kSourceUnreadable, kWriteFailed };

// Rewrites a version 1 file in place as version 2; 1 on success, 0 when it could not be read
// whole or written (the file is then unchanged).
int32_t ConvertVersion1To2(const char *path);

// Writes the version 3 form of a version 2 file: over the file itself when overwrite is
// non-zero, else beside it under the "_V3" name.
ConversionOutcome ConvertVersion2To3(const char *path, int32_t overwrite);

// Rewrites a version 1 file in place as the version 3 file that converting it to version 2 and
// that in place to version 3 gives, in one pass; 1 on success, 0 as ConvertVersion1To2.
int32_t ConvertVersion1To3(const char *path);

// path with its file name cut at the name's last '.' and "_V3.vld" appended; false when the
// result does not fit out.
bool Version3CopyPath(const char *path, char *out, size_t out_size);
