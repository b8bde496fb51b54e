// Copies text into a caller's fixed buffer of the size the SDK promises, cut to fit.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>

namespace xpsim {

inline void copyBounded(char *out, const std::string &text, size_t size) {
    if (!out || size == 0) return;
    const size_t length = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

}  // namespace xpsim
