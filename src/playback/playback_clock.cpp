#include "playback/playback_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/number_text.h"
#include "config/settings.h"
#include "playback/frame.h"
#include "playback/track_table.h"

int32_t stop_requested = 0;
int32_t time_multiplier = kInitialTimeMultiplier;
void (*clock_test_hook)() = nullptr;

namespace {

constexpr float kStoppedInterval = 1.0f;

}  // namespace

float TickInterval(float frame_rate) {
    if (!std::isfinite(frame_rate) || frame_rate == 0.0f) frame_rate = kDefaultFrameRate;
    if (frame_rate < 0.0f) return frame_rate;
    const double seconds = 1.0 / frame_rate;
    return static_cast<float>(std::min(seconds, double{std::numeric_limits<float>::max()}));
}

void StepSlot(int32_t slot) {
    const int32_t step = time_multiplier;
    if (forward) {
        AddFramePosition(slot, step);
        AddRecordIndex(slot, step);
        if (slots[slot].loop && slots[slot].record_index >= slots[slot].mark_out) {
            SetFramePosition(slot, slots[slot].mark_in);
            SetRecordIndex(slot, slots[slot].mark_in);
        }
    } else {
        const int32_t back = Negated(step);
        AddFramePosition(slot, back);
        AddRecordIndex(slot, back);
        if (slots[slot].loop && slots[slot].record_index <= slots[slot].mark_in) {
            SetFramePosition(slot, slots[slot].mark_out);
            SetRecordIndex(slot, slots[slot].mark_out);
        }
    }
    PrepareFrames(slot);
    OutputFrames(slot);
    if (stop_requested) playing = 0;
}

float PlaybackTick() {
    if (clock_test_hook != nullptr) clock_test_hook();
    if (!playing) return kStoppedInterval;

    if (selected_slot >= 1) {
        if (slots[selected_slot].loaded) StepSlot(selected_slot);
    } else {
        for (int32_t s = 1; s < CoveredSlotsEnd(); ++s) {
            if (slots[s].loaded) StepSlot(s);
        }
    }
    return TickInterval(settings.FrameRate);
}
