#include "tracks/conversion.h"

#include <XPLMGraphics.h>
#include <XPLMUtilities.h>

#include <cstdio>
#include <cstring>

#include "tracks/track_file.h"

namespace {

constexpr int kOutputPathSize = 512;

bool IsSeparator(char c) {
    return c == '/' || c == '\\' || c == ':' || c == XPLMGetDirectorySeparator()[0];
}

}  // namespace

void UpgradeToVersion2(TrackData &data) {
    // The lights version 1 lacks were left 0 by the reader; its world fields carry nothing.
    for (FrameRecord &record : data.records) record.latitude = record.longitude = record.altitude = 0.0;
    data.header = ConvertedHeader(data.header, 2);
}

void UpgradeToVersion3(TrackData &data) {
    for (FrameRecord &record : data.records) {
        double elevation = 0.0;
        XPLMLocalToWorld(record.local_x, record.local_y, record.local_z, &record.latitude, &record.longitude,
                         &elevation);
        record.altitude = elevation * kFeetPerMetre;
    }
    data.header = ConvertedHeader(data.header, 3);
}

int32_t ConvertVersion1To2(const char *path) {
    TrackData data;
    if (ReadTrackData(path, kVersion1RecordSize, data) != TrackFileStatus::kRead) return 0;
    UpgradeToVersion2(data);
    return WriteTrackData(path, data.header, data.records.data(), data.records.size()) ? 1 : 0;
}

bool Version3CopyPath(const char *path, char *out, size_t out_size) {
    const size_t length = std::strlen(path);
    size_t name_start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (IsSeparator(path[i])) name_start = i + 1;
    }
    const char *dot = std::strrchr(path + name_start, '.');
    const int stem = static_cast<int>(dot != nullptr ? static_cast<size_t>(dot - path) : length);
    const int written = std::snprintf(out, out_size, "%.*s_V3.vld", stem, path);
    return written > 0 && static_cast<size_t>(written) < out_size;
}

Version3Conversion ConvertVersion2To3(const char *path, int32_t overwrite) {
    char output[kOutputPathSize];
    if (overwrite == 0 && !Version3CopyPath(path, output, sizeof output)) return Version3Conversion::kWriteFailed;
    TrackData data;
    if (ReadTrackData(path, kRecordSize, data) != TrackFileStatus::kRead) return Version3Conversion::kSourceUnreadable;
    UpgradeToVersion3(data);
    const char *target = overwrite != 0 ? path : output;
    return WriteTrackData(target, data.header, data.records.data(), data.records.size())
               ? Version3Conversion::kWritten
               : Version3Conversion::kWriteFailed;
}
