/*
 * Writes tracks in two steps, so that a failed run leaves no half-written track under its final
 * name. write() fills a temporary file and remembers its path in paths_, commit() renames what is
 * listed there, and discard(), also run by the destructor, removes the temporary files of whatever
 * is still listed.
 */
#include "track_output.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli.h"
#include "platform/files.h"
#include "utf8_path.h"

namespace vld {

namespace {

std::string Temporary(const std::string &path) { return path + ".tmp"; }

}  // namespace

TrackOutput::~TrackOutput() { discard(); }

void TrackOutput::discard() {
    for (const std::string &path : paths_) RemoveFile(Temporary(path).c_str());
    paths_.clear();
}

void TrackOutput::write(const std::string &path, const FileHeader &header, const std::vector<FrameRecord> &records,
                        const std::string &shown) {
    const std::string temporary = Temporary(path);
    FILE *file = OpenFile(temporary.c_str(), "wb");
    bool whole = file != nullptr && std::fwrite(&header, sizeof header, 1, file) == 1 &&
                 std::fwrite(records.data(), sizeof(FrameRecord), records.size(), file) == records.size();
    if (file != nullptr) {
        // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands
        // first in the condition so that the file is closed even after a failed write.
        whole = std::fclose(file) == 0 && whole;
        if (!whole) RemoveFile(temporary.c_str());
    }
    if (!whole) {
        // This track is not in paths_ yet, which is why its own temporary file was removed above.
        discard();
        throw InputError((shown.empty() ? path : shown) + ": could not be written (no such folder, no permission, disk full?); no track was written");
    }
    paths_.push_back(path);
}

void TrackOutput::commit() {
    for (size_t k = 0; k < paths_.size(); ++k) {
        std::error_code error;
        std::filesystem::rename(Utf8Path(Temporary(paths_[k])), Utf8Path(paths_[k]), error);
        if (error) {
            const std::string failed = paths_[k];
            // Tracks before k are already in place and leave the list; discard() then removes the
            // temporary files of k and those after it.
            paths_.erase(paths_.begin(), paths_.begin() + static_cast<long>(k));
            discard();
            throw InputError(failed + ": cannot be moved into place (" + error.message() + "); " +
                             (k == 0 ? std::string("no track was written")
                                     : "the " + std::to_string(k) + " tracks before it are in place"));
        }
    }
    paths_.clear();
}

}  // namespace vld
