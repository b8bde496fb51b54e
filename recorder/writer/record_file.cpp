/*
 * Puts the system's descriptor calls behind one class, with a set of small helpers for Windows and
 * another for the rest. Create obtains a descriptor, Write and CutTo work on it, and Close gives
 * it back; -1 means that none is held. A failed Write leaves the file open, so that its owner can
 * still cut it back.
 */
#include "recorder/writer/record_file.h"

#include <cerrno>
#include <filesystem>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <fcntl.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
int CreateExclusive(const std::string &path) {
    std::filesystem::path native;
    try {
        // The bytes are taken as UTF-8; from plain char Windows would read them in its own code
        // page.
        native = std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t *>(path.c_str())));
    } catch (const std::exception &) {
        return -1;
    }
    // Without _O_BINARY each byte 10 in a record would gain a 13 before it.
    return _wopen(native.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
long WriteSome(int descriptor, const void *bytes, size_t size) {
    return _write(descriptor, bytes, static_cast<unsigned>(size));
}
bool Truncate(int descriptor, int64_t size) { return _chsize_s(descriptor, size) == 0; }
void CloseDescriptor(int descriptor) { _close(descriptor); }
#else
int CreateExclusive(const std::string &path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}
long WriteSome(int descriptor, const void *bytes, size_t size) { return write(descriptor, bytes, size); }
bool Truncate(int descriptor, int64_t size) { return ftruncate(descriptor, size) == 0; }
void CloseDescriptor(int descriptor) { close(descriptor); }
#endif

}  // namespace

RecordFile::~RecordFile() { Close(); }

bool RecordFile::Create(const std::string &path) {
    Close();
    if (path.empty()) return false;
    descriptor_ = CreateExclusive(path);
    if (descriptor_ < 0) error_ = errno;
    return descriptor_ >= 0;
}

bool RecordFile::Write(const void *bytes, size_t size) {
    if (descriptor_ < 0) return false;
    const char *next = static_cast<const char *>(bytes);
    // One call in the normal case; a short write is carried on until the system refuses.
    while (size > 0) {
        const long written = WriteSome(descriptor_, next, size);
        // A signal came before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, so a full disk is reported.
            error_ = written < 0 ? errno : ENOSPC;
            return false;
        }
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool RecordFile::CutTo(int64_t size) {
    if (descriptor_ < 0) return false;
    return Truncate(descriptor_, size);
}

void RecordFile::Close() {
    if (descriptor_ >= 0) CloseDescriptor(descriptor_);
    // Makes a repeated Close harmless. error_ stays, as TrackWriter closes the file before the
    // reason is read.
    descriptor_ = -1;
}
