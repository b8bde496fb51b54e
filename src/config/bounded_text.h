// Copies into fixed text buffers that never overrun them.
#pragma once
#include <cstddef>

// At most out_size - 1 characters of text, always terminated (nothing when out_size is 0).
void CopyBounded(char *out, size_t out_size, const char *text);

template <size_t N>
void CopyBounded(char (&out)[N], const char *text) {
    CopyBounded(out, N, text);
}
