#include "tracks/track_file.h"

#include <array>
#include <cstring>
#include <new>
#include <span>

#include "platform/files.h"

namespace {

TrackFileStatus ReadOpenFile(FILE *file, int32_t record_length, TrackData &out) {
    TrackData data;
    if (std::fread(&data.header, sizeof data.header, 1, file) != 1)
        return std::ferror(file) ? TrackFileStatus::kReadFailed : TrackFileStatus::kTooShort;
    const int32_t count = CountFrameRecords(file, record_length);
    if (count < 0) return std::ferror(file) ? TrackFileStatus::kReadFailed : TrackFileStatus::kTooLarge;
    if (std::fseek(file, kHeaderSize, SEEK_SET) != 0) return TrackFileStatus::kReadFailed;
    // A huge track is refused rather than ending the simulator.
    try {
        data.records.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        return TrackFileStatus::kOutOfMemory;
    }
    if (record_length == kRecordSize) {
        if (std::fread(data.records.data(), sizeof(FrameRecord), data.records.size(), file) != data.records.size())
            return TrackFileStatus::kReadFailed;
    } else {
        for (FrameRecord &record : data.records) {
            if (std::fread(&record, static_cast<size_t>(record_length), 1, file) != 1)
                return TrackFileStatus::kReadFailed;
        }
    }
    out = std::move(data);
    return TrackFileStatus::kRead;
}

}  // namespace

TrackFileStatus ReadTrackData(const char *path, int32_t record_length, TrackData &out) {
    FILE *file = OpenRegularFile(path, "rb");
    if (file == nullptr) return TrackFileStatus::kCannotOpen;
    const TrackFileStatus status = ReadOpenFile(file, record_length, out);
    std::fclose(file);
    return status;
}

bool WriteTrackData(const char *path, const FileHeader &header, const FrameRecord *records, size_t count) {
    const std::array<std::span<const std::byte>, 2> parts = {
        std::as_bytes(std::span(&header, 1)),
        std::as_bytes(std::span(records, count)),
    };
    return ReplaceFileContents(path, parts);
}

FileHeader ConvertedHeader(const FileHeader &source, int32_t version) {
    FileHeader header{};
    header.header_size = kHeaderSize;
    header.record_size = kRecordSize;
    header.file_version = version;
    header.file_type = 1;
    header.frame_offset = source.frame_offset;
    header.recorded_fps = source.recorded_fps;
    // Up to the terminating zero, the rest zero; a path without one is kept whole, for the
    // loader to refuse rather than to find a shorter name.
    const char *path = source.aircraft_path;
    const void *end = std::memchr(path, '\0', sizeof source.aircraft_path);
    const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char *>(end) - path)
                                         : sizeof source.aircraft_path;
    std::memcpy(header.aircraft_path, path, length);
    return header;
}
