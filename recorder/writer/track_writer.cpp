#include "recorder/writer/track_writer.h"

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
    if (std::fwrite(&record, sizeof record, 1, file_) != 1 || std::fflush(file_) != 0) return false;
    ++records_;
    return true;
}

void TrackWriter::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}
