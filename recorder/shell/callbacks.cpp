/*
 * Registers a flight loop that sleeps until a recording starts, and a drawing callback that runs
 * after the window phase. Both do their work inside Guarded, each under its own label.
 */
#include "recorder/shell/callbacks.h"

#include <XPLMDisplay.h>
#include <XPLMProcessing.h>

#include "recorder/shell/controls.h"
#include "recorder/shell/guard.h"
#include "recorder/shell/status_line.h"
#include "recorder/writer/recording_session.h"

namespace {

constexpr float kEveryFrame = -1.0f;

float RecordingLoop(float, float, int, void *) {
    Guarded("flight loop", [] {
        SampleWhenDue();
        // A failed write ends the recording here: the menu tells.
        if (!recording) RefreshMenu();
    });
    // Read after the sampling, so a recording that ended in this pass stops the loop: 0 suspends
    // it until ArmRecordingLoop sets an interval again.
    return recording ? kEveryFrame : 0.0f;
}

int StatusLine(XPLMDrawingPhase phase, int is_before, void *reference) {
    Guarded("status line", [&] { DrawStatusLine(phase, is_before, reference); });
    return 1;
}

}  // namespace

void RegisterCallbacks() {
    XPLMRegisterFlightLoopCallback(RecordingLoop, 0.0f, nullptr);
    XPLMRegisterDrawCallback(StatusLine, xplm_Phase_Window, 0, nullptr);
}

void UnregisterCallbacks() {
    // The arguments have to match those of the registration.
    XPLMUnregisterDrawCallback(StatusLine, xplm_Phase_Window, 0, nullptr);
    XPLMUnregisterFlightLoopCallback(RecordingLoop, nullptr);
}

void ArmRecordingLoop() { XPLMSetFlightLoopCallbackInterval(RecordingLoop, kEveryFrame, 1, nullptr); }
