// The tracks one command writes, written as they are made: each into a temporary file beside
// its place, so that memory holds the records of one track at a time (at most
// kMostTrackRecords), never those of the whole run. commit() moves them all into place; a
// failure before it, or an end without it, takes every temporary file back.
#pragma once
#include <string>
#include <vector>

#include "tracks/track_format.h"

namespace vld {

class TrackOutput {
public:
    TrackOutput() = default;
    ~TrackOutput();
    TrackOutput(const TrackOutput &) = delete;
    TrackOutput &operator=(const TrackOutput &) = delete;

    // InputError naming the track (path, or shown when the track is written somewhere else
    // first) when a byte does not go out; every temporary file is taken back.
    void write(const std::string &path, const FileHeader &header, const std::vector<FrameRecord> &records,
               const std::string &shown = "");
    // Moves the tracks into place in the order they were written.
    void commit();

private:
    void discard();

    std::vector<std::string> paths_;  // written into their temporary files, not yet in place
};

}  // namespace vld
