#include "tracks/conversion.h"

#include <XPLMGraphics.h>
#include <XPLMUtilities.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "platform/files.h"
#include "tracks/track_file.h"

namespace {

constexpr int kOutputPathSize = 512;
// Records converted at a time: large enough that reads and writes go in big pieces, small
// enough that a conversion holds little memory whatever the track's length.
constexpr size_t kBlockRecords = 4096;

bool IsSeparator(char c) {
    return c == '/' || c == '\\' || c == ':' || c == XPLMGetDirectorySeparator()[0];
}

// Version 1's world fields carry nothing; version 3's come from the local position.
enum class WorldPosition { kZero, kFromLocal };

void SetWorldPosition(FrameRecord &record, WorldPosition world) {
    if (world == WorldPosition::kZero) {
        record.latitude = record.longitude = record.altitude = 0.0;
        return;
    }
    double elevation = 0.0;
    XPLMLocalToWorld(record.local_x, record.local_y, record.local_z, &record.latitude, &record.longitude,
                     &elevation);
    record.altitude = elevation * kFeetPerMetre;
}

// Streams the records of source, each completed to 144 bytes (the lights version 1 lacks are 0)
// and given its world position, behind the converted header of the given version into target.
ConversionOutcome ConvertFile(const char *source, int32_t record_length, const char *target, int32_t version,
                              WorldPosition world) {
    FILE *file = OpenRegularFile(source, "rb");
    if (file == nullptr) return ConversionOutcome::kSourceUnreadable;
    FileHeader header;
    int32_t count = 0;
    if (ReadHeaderAndCount(file, record_length, header, count) != TrackFileStatus::kRead) {
        std::fclose(file);
        return ConversionOutcome::kSourceUnreadable;
    }
    FileReplacement output(target);
    const FileHeader converted = ConvertedHeader(header, version);
    bool written = output.Write(std::as_bytes(std::span(&converted, 1)));
    FrameRecords block(std::min(static_cast<size_t>(count), kBlockRecords));
    for (auto remaining = static_cast<size_t>(count); written && remaining > 0;) {
        const size_t n = std::min(remaining, block.size());
        if (!ReadRecords(file, record_length, block.data(), n)) {
            std::fclose(file);
            return ConversionOutcome::kSourceUnreadable;
        }
        for (size_t k = 0; k < n; ++k) SetWorldPosition(block[k], world);
        written = output.Write(std::as_bytes(std::span(block.data(), n)));
        remaining -= n;
    }
    std::fclose(file);
    return written && output.Commit() ? ConversionOutcome::kWritten : ConversionOutcome::kWriteFailed;
}

int32_t Succeeded(ConversionOutcome outcome) { return outcome == ConversionOutcome::kWritten ? 1 : 0; }

}  // namespace

void UpgradeToVersion2(TrackData &data) {
    // The lights version 1 lacks were left 0 by the reader; its world fields carry nothing.
    for (FrameRecord &record : data.records) SetWorldPosition(record, WorldPosition::kZero);
    data.header = ConvertedHeader(data.header, 2);
}

void UpgradeToVersion3(TrackData &data) {
    for (FrameRecord &record : data.records) SetWorldPosition(record, WorldPosition::kFromLocal);
    data.header = ConvertedHeader(data.header, 3);
}

int32_t ConvertVersion1To2(const char *path) {
    return Succeeded(ConvertFile(path, kVersion1RecordSize, path, 2, WorldPosition::kZero));
}

int32_t ConvertVersion1To3(const char *path) {
    return Succeeded(ConvertFile(path, kVersion1RecordSize, path, 3, WorldPosition::kFromLocal));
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

ConversionOutcome ConvertVersion2To3(const char *path, int32_t overwrite) {
    char output[kOutputPathSize];
    if (overwrite == 0 && !Version3CopyPath(path, output, sizeof output)) return ConversionOutcome::kWriteFailed;
    return ConvertFile(path, kRecordSize, overwrite != 0 ? path : output, 3, WorldPosition::kFromLocal);
}
