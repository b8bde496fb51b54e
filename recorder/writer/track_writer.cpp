/*
 * Owns one stdio handle per track: Open creates the file and puts the header down, Append adds
 * fixed-size records behind it, and Close, which the destructor also runs, does nothing harmful
 * when repeated.
 */
#include "writer/track_writer.h"

#include "config/bounded_text.h"
#include "platform/files.h"

TrackWriter::~TrackWriter() { Close(); }

bool TrackWriter::Open(const std::string &path, const FileHeader &header) {
    Close();
    file_ = CreateNewFile(path.c_str());
    if (file_ == nullptr) return false;
    path_ = path;
    records_ = 0;
    if (std::fwrite(&header, sizeof header, 1, file_) == 1 && std::fflush(file_) == 0) return true;
    Close();
    return false;
}

bool TrackWriter::Append(const FrameRecord &record) {
    if (file_ == nullptr) return false;
    // The count rises only after both the write and the flush succeed, so a failed record is not
    // counted.
    if (std::fwrite(&record, sizeof record, 1, file_) != 1 || std::fflush(file_) != 0) return false;
    ++records_;
    return true;
}

// Path and count outlive the handle and can still be read after closing.
void TrackWriter::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

FileHeader RecordingHeader(float records_per_second, const char *aircraft_path) {
    FileHeader header{};
    header.header_size = kHeaderSize;
    header.record_size = kRecordSize;
    header.file_version = 3;
    header.file_type = 1;
    header.frame_offset = 0;
    header.recorded_fps = records_per_second;
    CopyBounded(header.aircraft_path, aircraft_path);
    return header;
}
