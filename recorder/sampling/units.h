// Conversions shared by the samplers.
#pragma once
#include <cstddef>

inline constexpr double kMetresPerNauticalMile = 1852.0;
// What the SDK's path answers fill.
inline constexpr size_t kFolderBufferSize = 512;

// Folder separators of the host turned into the '/' that track headers carry.
inline void ToForwardSlashes(char *path, char separator) {
    for (char *c = path; *c != '\0'; ++c)
        if (*c == separator || *c == '\\') *c = '/';
}
