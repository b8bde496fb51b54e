#include "shell/callbacks.h"

#include "playback/extrapolation.h"
#include "playback/playback_clock.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/window_refresh.h"

float PlaybackClock(float, float, int, void *) {
    CloseAnsweredMessageBox();
    CloseRequestedFileDialog();
    const float next_call = PlaybackTick();
    RefreshWindows();
    return next_call;
}

int ExtrapolationCallback(XPLMDrawingPhase, int, void *) {
    ExtrapolationPass();
    RefreshWindows();
    return 1;
}
