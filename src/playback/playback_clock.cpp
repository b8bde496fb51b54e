#include "playback/playback_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/number_text.h"
#include "config/settings.h"
#include "playback/extrapolation.h"
#include "playback/frame.h"
#include "playback/track_table.h"
#include "ui/control_panel_displays.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

int32_t stop_requested = 0;

namespace {

constexpr float kStoppedInterval = 1.0f;
// What the settings put in place of a frame rate of 0.
constexpr float kDefaultFrameRate = 25.0f;

}  // namespace

float TickInterval(float frame_rate) {
    if (!std::isfinite(frame_rate) || frame_rate == 0.0f) frame_rate = kDefaultFrameRate;
    if (frame_rate < 0.0f) return frame_rate;
    const double seconds = 1.0 / frame_rate;
    return static_cast<float>(std::min(seconds, double{std::numeric_limits<float>::max()}));
}

void StepSlot(int32_t slot) {
    const int32_t step = TimeMultiplier();
    if (forward) {
        AddFramePosition(slot, step);
        AddRecordIndex(slot, step);
        if (loop[slot] && record_index[slot] >= mark_out[slot]) {
            SetFramePosition(slot, mark_in[slot]);
            SetRecordIndex(slot, mark_in[slot]);
        }
    } else {
        const int32_t back = Negated(step);
        AddFramePosition(slot, back);
        AddRecordIndex(slot, back);
        if (loop[slot] && record_index[slot] <= mark_in[slot]) {
            SetFramePosition(slot, mark_out[slot]);
            SetRecordIndex(slot, mark_out[slot]);
        }
    }
    PrepareFrames(slot);
    OutputFrames(slot);
    if (stop_requested) playing = 0;
}

float PlaybackClock(float, float, int, void *) {
    CloseAnsweredMessageBox();
    CloseRequestedFileDialog();
    if (!playing) return kStoppedInterval;

    if (selected_slot >= 1) {
        if (loaded[selected_slot]) StepSlot(selected_slot);
    } else {
        for (int32_t s = 1; s < CoveredSlotsEnd(); ++s) {
            if (loaded[s]) StepSlot(s);
        }
    }
    NoteClockTick();
    return TickInterval(settings.FrameRate);
}
