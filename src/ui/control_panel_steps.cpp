#include "ui/control_panel_steps.h"

#include <XPStandardWidgets.h>

#include "config/log.h"
#include "playback/frame.h"
#include "playback/playback_clock.h"
#include "playback/track_table.h"
#include "ui/control_panel.h"
#include "ui/widget_values.h"

namespace {

void LogLoopState() {
    const bool looping = static_cast<int32_t>(WidgetValue(control_panel[kLoopBox], xpProperty_ButtonState)) == 1;
    LogAtLevel(looping ? "Loop Playback is Enabled" : "Loop Playback is Disabled", 2);
}

}  // namespace

// There is one current frame: preparing every slot before the outputs would put every aircraft
// on the frame of the slot prepared last, so with all slots each is prepared and output in turn.
void PrepareAndOutput(int32_t slot) {
    if (slot >= 1) {
        PrepareFrames(slot);
        OutputFrames(slot);
        return;
    }
    for (int32_t s = 1; s < CoveredSlotsEnd(); ++s) {
        PrepareFrames(s);
        OutputFrames(s);
    }
}

void PlaceStopped(int32_t slot) {
    stop_requested = 1;
    playing = 0;
    PrepareAndOutput(slot);
}

void Play(uint8_t direction) {
    forward = direction;
    LogLoopState();
    playing = 1;
    stop_requested = 0;
}
