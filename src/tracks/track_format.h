// The track data file: a 280-byte header followed by whole frame records, little-endian,
// without gaps. Versions 2 and 3 have 144-byte records; version 1 stops after elapsed_time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

inline constexpr int32_t kHeaderSize = 280;
inline constexpr int32_t kRecordSize = 144;
inline constexpr int32_t kVersion1RecordSize = 132;
inline constexpr int32_t kAircraftPathSize = 256;
// Recorded altitudes are feet: metres times this factor (not 3.2808).
inline constexpr double kFeetPerMetre = 3.28;

struct FileHeader {
    int32_t header_size;   // written by the converters, never consulted
    int32_t record_size;   // written by the converters, never consulted
    int32_t file_version;  // 1, 2 or 3
    int32_t file_type;
    int32_t frame_offset;
    float recorded_fps;
    char aircraft_path[kAircraftPathSize];  // model file relative to the simulator root
};

struct FrameRecord {
    // World position, used from version 3 on; altitude in feet (metres x 3.28).
    double latitude, longitude, altitude;
    // Local position as recorded; authoritative below version 3.
    double local_x, local_y, local_z;
    float pitch, roll, heading;
    float landing_gear[10];
    float flaps, speedbrake, elevator, aileron, rudder;
    int32_t taxi_lights, landing_lights;
    float elapsed_time;
    // Added by version 2 after the end of the version 1 record.
    int32_t beacon_lights, nav_lights, strobe_lights;
};

static_assert(sizeof(FileHeader) == kHeaderSize);
static_assert(offsetof(FileHeader, file_version) == 8);
static_assert(offsetof(FileHeader, file_type) == 12);
static_assert(offsetof(FileHeader, frame_offset) == 16);
static_assert(offsetof(FileHeader, recorded_fps) == 20);
static_assert(offsetof(FileHeader, aircraft_path) == 24);

static_assert(sizeof(FrameRecord) == kRecordSize);
static_assert(offsetof(FrameRecord, local_x) == 24);
static_assert(offsetof(FrameRecord, pitch) == 48);
static_assert(offsetof(FrameRecord, heading) == 56);
static_assert(offsetof(FrameRecord, landing_gear) == 60);
static_assert(offsetof(FrameRecord, flaps) == 100);
static_assert(offsetof(FrameRecord, rudder) == 116);
static_assert(offsetof(FrameRecord, taxi_lights) == 120);
static_assert(offsetof(FrameRecord, elapsed_time) == 128);
static_assert(offsetof(FrameRecord, beacon_lights) == kVersion1RecordSize);
static_assert(offsetof(FrameRecord, strobe_lights) == 140);

// The header of a new track: version 3, current sizes, file type 1, frame offset 0, the rate
// it is recorded at and the model path relative to the simulator root (cut to fit with its
// terminating zero). Inline, so that the demo's track maker needs no library for it.
inline FileHeader NewTrackHeader(float records_per_second, const char *aircraft_path) {
    FileHeader header{};
    header.header_size = kHeaderSize;
    header.record_size = kRecordSize;
    header.file_version = 3;
    header.file_type = 1;
    header.frame_offset = 0;
    header.recorded_fps = records_per_second;
    std::memcpy(header.aircraft_path, aircraft_path, strnlen(aircraft_path, kAircraftPathSize - 1));
    return header;
}

// The header's file_version; 0 when the file cannot be opened or is shorter than a header.
int32_t ReadTrackFileVersion(const char *path);
// Whole records of the given length after the header, from byte 0 of an open file; the file
// position is left at the end. -1 when a read fails (the header included) or the count would not fit
// an allocation of that many 144-byte records.
int32_t CountFrameRecords(FILE *file, int32_t record_length);
