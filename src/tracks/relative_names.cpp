/*
 * Decides from the text alone, without touching the disk, whether a name stays inside its folder.
 */
#include "tracks/file_names.h"

#include <cctype>
#include <cstring>

namespace {

bool IsAnySeparator(char c) {
    return c == '/' || c == '\\' || c == ':';
}

}  // namespace

NameProblem CheckRelativeName(const char *name, size_t max_length) {
    // A name of exactly max_length characters has its zero at index max_length, hence the + 1.
    const void *end = std::memchr(name, '\0', max_length + 1);
    if (end == nullptr) return NameProblem::kTooLong;
    const size_t length = static_cast<size_t>(static_cast<const char *>(end) - name);
    if (length > 0 && IsAnySeparator(name[0])) return NameProblem::kLeavesFolder;
    if (length > 1 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return NameProblem::kLeavesFolder;
    size_t start = 0;
    // i runs up to length itself so that the last component is tested too: in "a/.." start is 2
    // after the slash, and at i = 4 the two dots are found.
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && !IsAnySeparator(name[i])) continue;
        if (i - start == 2 && name[start] == '.' && name[start + 1] == '.') return NameProblem::kLeavesFolder;
        start = i + 1;
    }
    return NameProblem::kNone;
}
