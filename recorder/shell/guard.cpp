/*
 * Logs the failure, stops the recording and refreshes the menu, in that order; whatever these
 * steps throw themselves is swallowed here.
 */
#include "recorder/shell/guard.h"

#include "config/log.h"
#include "recorder/shell/controls.h"
#include "recorder/writer/recording_session.h"

void ReportUnexpectedFailure(const char *where, const char *what) noexcept {
    try {
        LogAlwaysFormatted("Volantra Recorder: unexpected failure in the %s: %s", where, what);
        StopRecording();
        RefreshMenu();
    } catch (...) {
        // Nothing more can be saved.
    }
}
