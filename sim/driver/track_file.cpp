/*
 * Reads a binary track file whole and turns its fixed-size records into waypoints in degrees and
 * metres, timed from zero. The version in the header picks the record size and the way a position
 * is stored. Any failure gives an empty list and a message, while success gives at least one
 * waypoint.
 */
#include "driver/track_file.h"

#include <XPLMGraphics.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace xpsim {
namespace {

constexpr size_t kHeaderSize = 280;
constexpr size_t kRecordSize = 144;
constexpr size_t kVersion1RecordSize = 132;
constexpr double kFeetPerMetre = 3.28;  // the factor the files are written with

// Copies the bytes because a value may lie unaligned: with 132-byte records the second one starts
// at byte 412, which is no multiple of 8. The caller must make sure the value lies within the
// buffer.
template <typename T>
T readAt(const unsigned char *bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);  // the files are little-endian, as is the host
    return value;
}

Waypoint toWaypoint(const unsigned char *record, int version) {
    Waypoint point{};
    if (version >= 3) {
        point.latitude = readAt<double>(record, 0);
        point.longitude = readAt<double>(record, 8);
        point.elevation = readAt<double>(record, 16) / kFeetPerMetre;
    } else {
        // Older records hold local coordinates, so the result depends on the local origin in force
        // when the file is read.
        XPLMLocalToWorld(readAt<double>(record, 24), readAt<double>(record, 32), readAt<double>(record, 40),
                         &point.latitude, &point.longitude, &point.elevation);
    }
    point.heading = readAt<float>(record, 56);
    // The furthest read, ending at byte 132, which just fits the shortest record.
    point.time = readAt<float>(record, 128);
    return point;
}

// Strictly rising times are kept and shifted to start at zero: 12.5 and 13.0 become 0 and 0.5. One
// repeated or falling time discards them all for even steps, 0.05 seconds at 20 frames a second,
// or one second when the rate is not positive. The list must not be empty.
void retimeWhenNotRising(std::vector<Waypoint> &points, float recordedFps) {
    bool rising = true;
    for (size_t i = 1; i < points.size(); ++i) rising = rising && points[i].time > points[i - 1].time;
    if (rising) {
        const double first = points.front().time;
        for (Waypoint &point : points) point.time -= first;
        return;
    }
    const double step = recordedFps > 0 ? 1.0 / recordedFps : 1.0;
    for (size_t i = 0; i < points.size(); ++i) points[i].time = static_cast<double>(i) * step;
}

}  // namespace

std::vector<Waypoint> readTrackPath(const std::string &path, std::string &error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return {};
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < kHeaderSize) {
        error = path + " is shorter than a track header";
        return {};
    }
    const int version = readAt<int32_t>(bytes.data(), 8);
    const float recordedFps = readAt<float>(bytes.data(), 20);
    const size_t recordSize = version == 1 ? kVersion1RecordSize : kRecordSize;
    // Division drops an incomplete last record: 618 bytes of version 3 leave 338 after the header,
    // so 2 records. The size check above keeps the unsigned subtraction from wrapping.
    const size_t count = (bytes.size() - kHeaderSize) / recordSize;
    if (count == 0) {
        error = path + " holds no frame record";
        return {};
    }
    std::vector<Waypoint> points;
    points.reserve(count);
    for (size_t k = 0; k < count; ++k) points.push_back(toWaypoint(bytes.data() + kHeaderSize + k * recordSize, version));
    retimeWhenNotRising(points, recordedFps);
    return points;
}

}  // namespace xpsim
