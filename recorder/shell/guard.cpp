#include "shell/guard.h"

#include "config/log.h"
#include "shell/controls.h"
#include "writer/recording_session.h"

void ReportUnexpectedFailure(const char *where, const char *what) noexcept {
    try {
        LogAlwaysFormatted("Volantra Recorder: unexpected failure in the %s: %s", where, what);
        StopRecording();
        RefreshMenu();
    } catch (...) {
        // Nothing more can be saved.
    }
}
