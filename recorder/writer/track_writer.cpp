/*
 * Writes the header, then whole records, counting only those that reached the file.
 */
#include "recorder/writer/track_writer.h"

#include "platform/files.h"

bool TrackWriter::Open(const std::string &path, const FileHeader &header) {
    Close();
    records_ = 0;
    cut_back_ = true;
    if (!file_.Create(path)) return false;
    if (file_.Write(&header, sizeof header)) {
        // Set only after the header is written: the session takes an empty path() for a track
        // never begun.
        path_ = path;
        return true;
    }
    // A piece of a header is no track.
    file_.Close();
    RemoveFile(path.c_str());
    return false;
}

bool TrackWriter::Append(const FrameRecord &record) {
    if (!file_.open()) return false;
    if (file_.Write(&record, sizeof record)) {
        ++records_;
        return true;
    }
    // If the fourth record fails, records_ is 3 and the header plus three records stay.
    cut_back_ = file_.CutTo(static_cast<int64_t>(kHeaderSize) + static_cast<int64_t>(records_) * kRecordSize);
    file_.Close();
    return false;
}

void TrackWriter::Close() {
    file_.Close();
    path_.clear();
}
