/*
 * Cuts text to its buffer, using memmove so that source and destination may overlap.
 */
#include "config/bounded_text.h"

#include <cstring>

void CopyBounded(char *out, size_t out_size, const char *text) {
    if (out_size == 0) return;
    size_t length = 0;
    while (length + 1 < out_size && text[length] != '\0') ++length;
    std::memmove(out, text, length);
    out[length] = '\0';
}
