/*
 * Builds track paths that are free both in this run and on disk. next() joins the output's stem,
 * the cleaned id and the stretch number, then asks free() about one candidate after another and
 * records the winner, so later calls avoid it.
 */
#include "track_names.h"

#include <filesystem>

#include "cli.h"
#include "utf8_path.h"

namespace vld {

namespace {

constexpr size_t kLongestNamePart = 64;

// Spelled out instead of isalnum, whose answer depends on the locale; bytes of non-ASCII letters
// are dropped.
bool IsSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

std::string SafeNamePart(const std::string &text) {
    std::string safe;
    for (const char c : text)
        if (IsSafe(c) && safe.size() < kLongestNamePart) safe += c;
    return safe;
}

bool TrackNames::free(const std::string &path) const {
    // Checked before the disk, so force does not let two tracks of one run share a name.
    if (given_.contains(LowerCase(path))) return false;
    // --force replaces files, never a folder or anything else of that name.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(Utf8Path(path), error);
    return !std::filesystem::exists(status) || (force_ && std::filesystem::is_regular_file(status));
}

std::string TrackNames::next(const std::string &id, size_t stretch) {
    const std::filesystem::path output = Utf8Path(output_);
    std::string stem = Utf8Text(output.stem());
    const std::string safe = SafeNamePart(id);
    if (!safe.empty()) stem += "_" + safe;
    // For out.vld and id "AB/12", stretch 1 gives out_AB12_2.vld and, if that is taken,
    // out_AB12_2_2.vld. An id with nothing left after cleaning is always numbered, from _1.
    if (stretch > 0 || safe.empty()) stem += "_" + std::to_string(stretch + 1);
    auto path = [&](const std::string &name) { return Utf8Text(output.parent_path() / Utf8Path(name + ".vld")); };
    std::string chosen = path(stem);
    for (int n = 2; !free(chosen); ++n) chosen = path(stem + "_" + std::to_string(n));
    given_.insert(LowerCase(chosen));
    return chosen;
}

}  // namespace vld
