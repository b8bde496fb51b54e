// A track data file written as it is recorded: the header first, then each record appended
// and handed to the system at once, so that a killed simulator leaves every whole record
// sampled (the format stores no count).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tracks/track_format.h"

class TrackWriter {
public:
    TrackWriter() = default;
    ~TrackWriter();
    TrackWriter(const TrackWriter &) = delete;
    TrackWriter &operator=(const TrackWriter &) = delete;

    // Creates the file (never over an existing one) and writes the header; false when either fails.
    bool Open(const std::string &path, const FileHeader &header);
    // False when the record could not be written whole; the file keeps what reached it.
    bool Append(const FrameRecord &record);
    void Close();

    bool open() const { return file_ != nullptr; }
    int32_t records() const { return records_; }
    const std::string &path() const { return path_; }

private:
    FILE *file_ = nullptr;
    std::string path_;
    int32_t records_ = 0;
};
