#include "playback/callback_guard.h"

#include "config/log.h"
#include "playback/track_table.h"

void ReportFault(const char *where, const char *what) noexcept {
    playing = 0;
    try {
        LogFormatted(1, "Volantra fault in %s: %s; playback stopped", where, what);
    } catch (...) {
        // The log is all there is to tell; the simulator goes on without the line.
    }
}
