#include "playback/callback_guard.h"

#include <cstdio>

#include "config/log.h"
#include "playback/track_table.h"

void ReportFault(const char *where, const char *what) noexcept {
    playing = 0;
    try {
        char line[kLogMessageMax + 1];
        std::snprintf(line, sizeof line, "Volantra fault in %s: %s; playback stopped", where, what);
        LogAtLevel(line, 1);
    } catch (...) {
        // The log is all there is to tell; the simulator goes on without the line.
    }
}
