/*
 * Reads a track file, checks its contents and gives its positions in world coordinates. ReadTrack
 * goes from size to version to record length to records, each step relying on the one before.
 * Faults that leave the layout unknown throw at once; later ones are kept as text in damage, which
 * ReadSoundTrack turns into an error. WorldPositions takes the stored coordinates of a version 3
 * track, or moves the local ones of an older track through a frame.
 */
#include "track_input.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace vld {

namespace {

// The values go through C variable arguments, so each must match its format exactly; the casts to
// unsigned long long at the calls see to that. Text beyond 511 characters is cut.
std::string Printed(const char *format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The record fields that must hold numbers, with the range a flight can take (the world
// fields only from version 3 on, where they carry the position).
struct FieldLimit {
    const char *name;
    // Bytes from the start of the record, used both to fetch the value and to tell its place in
    // the file.
    size_t offset;
    bool is_double;
    // Both ends are allowed values.
    double low, high;
    bool world;
};
// Still a bound: a finite float of 1e35 lies outside it and is reported.
constexpr double kAny = 1e30;
const FieldLimit kFieldLimits[] = {
    {"latitude", offsetof(FrameRecord, latitude), true, -90.0, 90.0, true},
    {"longitude", offsetof(FrameRecord, longitude), true, -180.0, 180.0, true},
    {"altitude", offsetof(FrameRecord, altitude), true, -5000.0, 200000.0, true},
    {"local_x", offsetof(FrameRecord, local_x), true, -1e8, 1e8, false},
    {"local_y", offsetof(FrameRecord, local_y), true, -1e8, 1e8, false},
    {"local_z", offsetof(FrameRecord, local_z), true, -1e8, 1e8, false},
    {"pitch", offsetof(FrameRecord, pitch), false, -kAny, kAny, false},
    {"roll", offsetof(FrameRecord, roll), false, -kAny, kAny, false},
    {"heading", offsetof(FrameRecord, heading), false, -kAny, kAny, false},
    {"landing_gear[0]", offsetof(FrameRecord, landing_gear), false, -kAny, kAny, false},
    {"flaps", offsetof(FrameRecord, flaps), false, -kAny, kAny, false},
    {"speedbrake", offsetof(FrameRecord, speedbrake), false, -kAny, kAny, false},
    {"elevator", offsetof(FrameRecord, elevator), false, -kAny, kAny, false},
    {"aileron", offsetof(FrameRecord, aileron), false, -kAny, kAny, false},
    {"rudder", offsetof(FrameRecord, rudder), false, -kAny, kAny, false},
    {"elapsed_time", offsetof(FrameRecord, elapsed_time), false, -kAny, kAny, false},
};

// Copying the bytes out avoids reading them through a pointer of the wrong type; a float widens to
// double without changing its value.
double FieldValue(const FrameRecord &record, const FieldLimit &field) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(&record) + field.offset;
    if (field.is_double) {
        double value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Tells a cut last record first, then the first fault record by record. file_size must cover the
// header and the records read, or the unsigned subtraction wraps. Ten records of 144 bytes and 50
// bytes more leave 50 trailing, told as part of record 10, since records count from 0.
std::string FindDamage(const Track &track, size_t record_length) {
    const uint64_t whole = track.records().size();
    const uint64_t trailing = track.file_size - kHeaderSize - whole * record_length;
    if (trailing != 0)
        return Printed("byte %llu: truncated: the last %llu bytes are part of a record of %zu bytes (record %llu)",
                       static_cast<unsigned long long>(kHeaderSize + whole * record_length),
                       static_cast<unsigned long long>(trailing), record_length,
                       static_cast<unsigned long long>(whole));
    const bool world = track.version() >= 3;
    for (size_t k = 0; k < whole; ++k) {
        const FrameRecord &record = track.records()[k];
        const uint64_t start = kHeaderSize + static_cast<uint64_t>(k) * record_length;
        for (const FieldLimit &field : kFieldLimits) {
            // Fields beyond the length of the file's records have no bytes there to check.
            if (field.offset >= record_length || (field.world && !world)) continue;
            const double value = FieldValue(record, field);
            const unsigned long long at = start + field.offset;
            // Must come before the range test: NaN compares false with both limits and would pass
            // it.
            if (!std::isfinite(value))
                return Printed("byte %llu: record %zu: %s is not a number", at, k, field.name);
            if (value < field.low || value > field.high)
                return Printed("byte %llu: record %zu: %s %g lies outside %g to %g", at, k, field.name, value,
                               field.low, field.high);
        }
        // Equal times pass; only a step back is a fault.
        if (k > 0 && record.elapsed_time < track.records()[k - 1].elapsed_time)
            return Printed("byte %llu: record %zu: elapsed_time goes back from %.3f to %.3f s",
                           static_cast<unsigned long long>(start + offsetof(FrameRecord, elapsed_time)), k,
                           track.records()[k - 1].elapsed_time, record.elapsed_time);
    }
    return "";
}

}  // namespace

Track ReadTrack(const std::string &path) {
    Track track;
    track.path = path;
    track.file_size = InputFileSize(path);
    if (track.file_size < static_cast<uint64_t>(kHeaderSize))
        throw InputError(path + Printed(": byte %llu: truncated: a track file starts with a %d-byte header",
                                        static_cast<unsigned long long>(track.file_size), kHeaderSize));
    // The version decides the record length, so it is read first.
    const int32_t version = ReadTrackFileVersion(path.c_str());
    if (version < 1 || version > 3)
        throw InputError(path + Printed(": byte 8: file_version is %d; a track file has version 1, 2 or 3 "
                                        "(not a track file, or damaged)", version));
    // A wrong length would shift every record after the first.
    const int32_t record_length = version == 1 ? kVersion1RecordSize : kRecordSize;
    switch (ReadTrackData(path.c_str(), record_length, track.data)) {
    case TrackFileStatus::kRead: break;
    case TrackFileStatus::kTooLarge: throw InputError(path + ": holds more records than a track can have");
    default: throw InputError(path + ": cannot be read");
    }
    // The header lies before the records, so its fault is the one told, and the records are then
    // not searched.
    if (std::memchr(track.data.header.aircraft_path, '\0', kAircraftPathSize) == nullptr)
        track.damage = "bytes 24 to 279: aircraft_path has no terminating zero";
    else
        track.damage = FindDamage(track, static_cast<size_t>(record_length));
    return track;
}

Track ReadSoundTrack(const std::string &path) {
    Track track = ReadTrack(path);
    if (!track.damage.empty()) throw InputError(path + ": " + track.damage);
    return track;
}

// Bounded by the field, since ReadTrack also returns tracks whose path has no zero.
std::string AircraftPath(const FileHeader &header) {
    const void *end = std::memchr(header.aircraft_path, '\0', kAircraftPathSize);
    const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char *>(end) - header.aircraft_path)
                                         : static_cast<size_t>(kAircraftPathSize);
    return std::string(header.aircraft_path, length);
}

// Gives one position for each record, in the same order. A version 3 track ignores the origin; its
// altitude of 3280 feet becomes 1000 metres.
std::vector<xpsim::WorldPosition> WorldPositions(const Track &track, const std::optional<Origin> &origin) {
    std::vector<xpsim::WorldPosition> positions;
    positions.reserve(track.records().size());
    if (track.version() >= 3) {
        for (const FrameRecord &r : track.records())
            positions.push_back({r.latitude, r.longitude, r.altitude / kFeetPerMetre});
        return positions;
    }
    // Local coordinates mean nothing without the place they were measured from, so no default is
    // assumed.
    if (!origin)
        throw UsageError(track.path + Printed(" is a version %d track: its positions are local; give --origin "
                                              "LAT,LON[,ELEV], the place its flight was recorded around",
                                              track.version()));
    const xpsim::LocalFrame frame(origin->latitude, origin->longitude, origin->elevation);
    for (const FrameRecord &r : track.records()) positions.push_back(frame.toWorld({r.local_x, r.local_y, r.local_z}));
    return positions;
}

}  // namespace vld
