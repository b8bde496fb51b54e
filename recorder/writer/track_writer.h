// A track data file written as it is recorded: the header first, then each record appended
// with one write, so that a killed simulator leaves every whole record sampled (the format
// stores no count). A record the system took only part of is cut off again: the file never
// ends in a piece of a record.
#pragma once
#include <cstdint>
#include <string>

#include "tracks/track_format.h"
#include "recorder/writer/record_file.h"

class TrackWriter {
public:
    // Creates the file (never over an existing one) and writes the header; false when either
    // fails, and then no file is left.
    bool Open(const std::string &path, const FileHeader &header);
    // False when the record could not be written whole: the file is cut back to its last
    // whole record (cut_back() says whether that worked) and takes no more records.
    bool Append(const FrameRecord &record);
    // Ends the track: path() is empty again.
    void Close();

    bool open() const { return file_.open(); }
    int32_t records() const { return records_; }
    // The track's file from Open to Close, also after a failed Append; empty outside.
    const std::string &path() const { return path_; }
    bool cut_back() const { return cut_back_; }
    // The system's reason for the last failure.
    int error() const { return file_.error(); }

private:
    RecordFile file_;
    std::string path_;
    int32_t records_ = 0;
    bool cut_back_ = true;
};
