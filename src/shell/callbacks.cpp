/*
 * Runs the playback passes from the simulator's callbacks and refreshes the windows after each.
 * The clock tick sets its own next interval, while the frame hook asks for the next frame.
 */
#include "shell/callbacks.h"

#include "playback/day_traffic.h"
#include "playback/extrapolation.h"
#include "playback/frame_replay.h"
#include "playback/instance_output.h"
#include "playback/local_origin.h"
#include "playback/playback_clock.h"
#include "shell/scene_callbacks.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/window_refresh.h"

namespace {

void Extrapolate() {
    ExtrapolationPass();
    RefreshWindows();
}

}  // namespace

float PlaybackClock(float, float, int, void *) {
    FollowLocalOrigin();
    CloseAnsweredMessageBox();
    CloseRequestedFileDialog();
    const float next_call = PlaybackTick();
    RefreshWindows();
    return next_call;
}

int ExtrapolationCallback(XPLMDrawingPhase, int, void *) {
    Extrapolate();
    // Registered for after the phase, where the simulator ignores this answer.
    return 1;
}

float EveryFrame(float elapsed_since_last_call, float, int, void *) {
    PlaybackFrame(elapsed_since_last_call);
    DayTrafficFrame();
    // False while the drawing callback extrapolates, so the pass is not run from both places.
    if (ExtrapolatesEveryFrame()) ExtrapolationPass();
    OutputInstanceFrame();
    RefreshWindows();
    return kEveryFrame;
}
