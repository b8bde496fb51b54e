// Track files as the tool reads them: every byte checked, every fault told with its place.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "frame/local_frame.h"
#include "tracks/track_file.h"

namespace vld {

struct Track {
    std::string path;
    TrackData data;  // records in their 144-byte form, whatever the version
    uint64_t file_size = 0;
    // The first fault found in the records ("" when none): where it lies and what is wrong.
    std::string damage;

    int32_t version() const { return data.header.file_version; }
    const FrameRecords &records() const { return data.records; }
};

// Reads a track. A file without a readable header or with an unknown version is refused
// (InputError); faults in the records are described in damage.
Track ReadTrack(const std::string &path);
// ReadTrack, refusing a damaged track too.
Track ReadSoundTrack(const std::string &path);

// The aircraft path up to its terminating zero.
std::string AircraftPath(const FileHeader &header);

// Each record's world position: the recorded one of a version 3 track (altitude turned into
// metres), or for older versions the local position placed in the frame around the origin
// they were recorded in. Refuses an older track without an origin.
std::vector<xpsim::WorldPosition> WorldPositions(const Track &track, const std::optional<Origin> &origin);

}  // namespace vld
