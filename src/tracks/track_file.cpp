/*
 * Reads a track file into a header and a block of full-size records, and writes such a pair back.
 * ReadTrackData opens the file, lets ReadHeaderAndCount find the number of records, sizes the
 * block and has ReadRecords fill it. The caller's data is replaced only when every step succeeded.
 */
#include "tracks/track_file.h"

#include <array>
#include <cstring>
#include <new>
#include <span>

#include "platform/files.h"

TrackFileStatus ReadHeaderAndCount(FILE *file, int32_t record_length, FileHeader &header, int32_t &count) {
    if (std::fseek(file, 0, SEEK_SET) != 0) return TrackFileStatus::kReadFailed;
    if (std::fread(&header, sizeof header, 1, file) != 1)
        return std::ferror(file) ? TrackFileStatus::kReadFailed : TrackFileStatus::kTooShort;
    count = CountFrameRecords(file, record_length);
    // A negative count without the stream's error flag set is taken as too many records.
    if (count < 0) return std::ferror(file) ? TrackFileStatus::kReadFailed : TrackFileStatus::kTooLarge;
    // CountFrameRecords leaves the position at the end of the file, while ReadRecords starts from
    // wherever it is.
    if (std::fseek(file, kHeaderSize, SEEK_SET) != 0) return TrackFileStatus::kReadFailed;
    return TrackFileStatus::kRead;
}

bool ReadRecords(FILE *file, int32_t record_length, FrameRecord *records, size_t count) {
    const auto length = static_cast<size_t>(record_length);
    // Shorter records arrive packed at the front of the block, which has room because each takes
    // at most its full size.
    if (std::fread(records, length, count, file) != count) return false;
    if (length == sizeof(FrameRecord)) return true;
    // From the last record down, so that no record is moved over one not yet moved.
    auto *bytes = reinterpret_cast<std::byte *>(records);
    for (size_t k = count; k-- > 0;) {
        // With 132-byte records, record 1 moves from byte 132 to byte 144. Old and new place
        // overlap, so memcpy would not do. The memset then clears the 12 bytes behind it.
        std::memmove(&records[k], bytes + k * length, length);
        std::memset(reinterpret_cast<std::byte *>(&records[k]) + length, 0, sizeof(FrameRecord) - length);
    }
    return true;
}

TrackFileStatus ReadTrackData(const char *path, int32_t record_length, TrackData &out) {
    FILE *file = OpenRegularFile(path, "rb");
    if (file == nullptr) return TrackFileStatus::kCannotOpen;
    TrackData data;
    int32_t count = 0;
    TrackFileStatus status = ReadHeaderAndCount(file, record_length, data.header, count);
    if (status == TrackFileStatus::kRead) {
        // A huge track is refused rather than ending the simulator.
        try {
            // The new records are left unset, so they must not be used unless ReadRecords
            // succeeds. A count of 0 is fine and gives an empty track.
            data.records.resize(static_cast<size_t>(count));
        } catch (const std::bad_alloc &) {
            status = TrackFileStatus::kOutOfMemory;
        }
    }
    if (status == TrackFileStatus::kRead && !ReadRecords(file, record_length, data.records.data(), data.records.size()))
        status = TrackFileStatus::kReadFailed;
    std::fclose(file);
    if (status == TrackFileStatus::kRead) out = std::move(data);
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
    // NewTrackHeader sets version 3 and a path of zeros; the version is replaced next, and the
    // zeros let the copy below stop after the name.
    FileHeader header = NewTrackHeader(source.recorded_fps, "");
    header.file_version = version;
    header.frame_offset = source.frame_offset;
    // Up to the terminating zero, the rest zero; a path without one is kept whole, for the
    // loader to refuse rather than to find a shorter name.
    const char *path = source.aircraft_path;
    const void *end = std::memchr(path, '\0', sizeof source.aircraft_path);
    const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char *>(end) - path)
                                         : sizeof source.aircraft_path;
    std::memcpy(header.aircraft_path, path, length);
    return header;
}
