/*
 * Handles what Guarded caught: the failure is logged before the clean-up, and anything the
 * clean-up throws is swallowed.
 */
#include "shell/guard.h"


#include "shell/controls.h"
#include "writer/recording_session.h"

void ReportUnexpectedFailure(const char *where, const char *what) {
    LogAlwaysFormatted("Volantra Recorder: unexpected failure in the %s: %s", where, what);
    try {
        StopRecording();
        RefreshMenu();
    } catch (...) {
        // Nothing more can be saved.
    }
}
