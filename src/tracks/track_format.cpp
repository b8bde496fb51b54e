#include "tracks/track_format.h"

#include <limits>

#include "platform/files.h"

namespace {

// The most records a slot can hold without the size of their block overflowing.
constexpr int32_t kMaxRecords = std::numeric_limits<int32_t>::max() / kRecordSize;

}  // namespace

int32_t ReadTrackFileVersion(const char *path) {
    FILE *file = OpenRegularFile(path, "rb");
    if (file == nullptr) return 0;
    FileHeader header;
    const bool read = std::fread(&header, sizeof header, 1, file) == 1;
    std::fclose(file);
    return read ? header.file_version : 0;
}

int32_t CountFrameRecords(FILE *file, int32_t record_length) {
    if (record_length <= 0 || record_length > kRecordSize) return -1;
    if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
    FileHeader header;
    if (std::fread(&header, sizeof header, 1, file) != 1) return -1;
    // The size says how many whole records follow; a size the position type cannot hold is
    // far beyond what a slot takes anyway.
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    if (size < kHeaderSize) return -1;
    const long count = (size - kHeaderSize) / record_length;
    return count > kMaxRecords ? -1 : static_cast<int32_t>(count);
}
