/*
 * Sends a command's text to a .tmp file that commit renames to the target, or straight to standard
 * output. A failed write or print only sets failed_, so callers learn of it from commit. An object
 * destroyed without commit closes and removes its temporary file.
 */
#include "output_file.h"

#include <cstdarg>
#include <filesystem>

#include "cli.h"
#include "platform/files.h"
#include "utf8_path.h"

namespace vld {

OutputFile::OutputFile(const std::string &path) : path_(path == "-" ? "" : path) {
    if (path_.empty()) {
        file_ = stdout;
        return;
    }
    temporary_ = path_ + ".tmp";
    file_ = OpenFile(temporary_.c_str(), "wb");
    if (file_ == nullptr) throw InputError(path_ + ": cannot be written (no such folder, or no permission)");
}

OutputFile::~OutputFile() {
    if (file_ == nullptr || file_ == stdout) return;
    std::fclose(file_);
    RemoveFile(temporary_.c_str());
}

void OutputFile::write(const std::string &text) {
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

void OutputFile::print(const char *format, ...) {
    va_list values;
    va_start(values, format);
    if (std::vfprintf(file_, format, values) < 0) failed_ = true;
    va_end(values);
}

void OutputFile::commit() {
    if (file_ == stdout) {
        if (std::fflush(stdout) != 0 || failed_) throw InputError("standard output could not be written");
        return;
    }
    const bool closed = std::fclose(file_) == 0;
    // Tells the destructor that nothing is left to close, even when the throw below follows. No
    // write or print may come after commit.
    file_ = nullptr;
    std::error_code error;
    if (!failed_ && closed) std::filesystem::rename(Utf8Path(temporary_), Utf8Path(path_), error);
    if (failed_ || !closed || error) {
        RemoveFile(temporary_.c_str());
        throw InputError(path_ + ": could not be written whole (disk full?); nothing was written");
    }
}

void RefuseOverwritingInput(const std::string &output, const std::string &input) {
    std::error_code error;
    // Compares the files, not the spelling of their paths. An output that does not exist yet gives
    // false and passes.
    if (!output.empty() && std::filesystem::equivalent(Utf8Path(output), Utf8Path(input), error))
        throw UsageError("the output " + output + " is the input itself; name another file");
}

}  // namespace vld
