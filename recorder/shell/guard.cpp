#include "shell/guard.h"

#include <cstdio>

#include "shell/controls.h"
#include "writer/recording_session.h"

void ReportUnexpectedFailure(const char *where, const char *what) {
    char line[kLogMessageMax + 1];
    std::snprintf(line, sizeof line, "Volantra Recorder: unexpected failure in the %s: %s", where, what);
    LogAlways(line);
    try {
        StopRecording();
        RefreshMenu();
    } catch (...) {
        // Nothing more can be saved.
    }
}
