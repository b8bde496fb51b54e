#include "playback/playback_clock.h"

#include "config/number_text.h"
#include "config/settings.h"
#include "playback/frame.h"
#include "playback/frame_replay.h"
#include "playback/track_table.h"

int32_t stop_requested = 0;
int32_t time_multiplier = kInitialTimeMultiplier;
void (*clock_test_hook)() = nullptr;

namespace {

constexpr float kStoppedInterval = 1.0f;

// Ticks are due by simulator time, whenever the simulator gets round to calling.
TickClock tick_clock;
// The playback time the clock last saw.
double clock_seen_seconds = 0.0;

void AdvanceSlot(int32_t slot) {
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
}

}  // namespace

void StepSlot(int32_t slot, int32_t ticks) {
    // Each tick is prepared, and so clamped into the track, before the next one.
    for (int32_t tick = 0; tick < ticks; ++tick) {
        AdvanceSlot(slot);
        PrepareFrames(slot);
    }
    OutputFrames(slot);
    if (stop_requested) playing = 0;
}

void ResetPlaybackClock() {
    StopTickClock(tick_clock);
    clock_seen_seconds = 0.0;
}

float PlaybackTick() {
    if (clock_test_hook != nullptr) clock_test_hook();
    const double seconds = playback_seconds - clock_seen_seconds;
    clock_seen_seconds = playback_seconds;
    // At the recorded speed every frame places the aircraft itself.
    if (!playing || settings.ReplayAtRecordedSpeed != 0) {
        StopTickClock(tick_clock);
        return kStoppedInterval;
    }

    const int32_t ticks = TakeDueTicks(tick_clock, seconds, settings.FrameRate);
    if (ticks > 0) {
        ForEachCoveredSlot(selected_slot, [ticks](int32_t s) {
            if (slots[s].loaded) StepSlot(s, ticks);
        });
    }
    return SecondsToNextTick(tick_clock, settings.FrameRate);
}
