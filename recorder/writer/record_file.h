// A file written with the system's own calls and no library buffer in between, so that every
// write has reached the system when it returns and a failed one can be undone by cutting the
// file back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Creates the file for writing; false when anything already has that name or it cannot be made.
    bool Create(const std::string &path);
    // Writes every byte; false after a short or failed write, with error() saying why.
    bool Write(const void *bytes, size_t size);
    // Cuts the file to its first size bytes; false when that fails. error() keeps the reason
    // of the write that made the cut needed.
    bool CutTo(int64_t size);
    void Close();

    bool open() const { return descriptor_ >= 0; }
    // The errno of the last failed creation or write.
    int error() const { return error_; }

private:
    int descriptor_ = -1;
    int error_ = 0;
};
