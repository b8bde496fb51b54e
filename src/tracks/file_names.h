// Names that come from outside (set files, dialogs, track headers) are only used relative to
// their folder: they must not climb out of it nor exceed their buffers.
#pragma once
#include <cstddef>

// Longest track name a slot takes (relative to the plug-in folder).
inline constexpr int kMaxTrackNameLength = 254;

enum class NameProblem { kNone, kLeavesFolder, kTooLong };

// Checks a name of at most max_length characters held in a buffer of at least max_length + 1
// bytes (it need not be terminated there). Absolute paths, drive letters and ".." components
// leave the folder; '/', '\\' and ':' all count as separators.
NameProblem CheckRelativeName(const char *name, size_t max_length);

// CheckRelativeName, reporting a refusal with a message box and a log line; true when usable.
bool AcceptRelativeName(const char *name, size_t max_length);

// folder followed by name into out; reports a result too long for out like a too long name.
bool BuildFolderPath(const char *folder, const char *name, char *out, size_t out_size);
