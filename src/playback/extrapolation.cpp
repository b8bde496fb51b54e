#include "playback/extrapolation.h"

#include <cstdio>

#include "config/log.h"
#include "playback/frame.h"
#include "playback/track_table.h"
#include "ui/control_panel_displays.h"

XPLMDataRef zulu_time = nullptr;
float last_zulu_time = 0.0f;

namespace {

// Longer steps mean the clock jumped (midnight, a time change) or playback was paused.
constexpr float kLongestStep = 1.0f;

// Whether the previous pass was made while playing: the first pass after a start only takes
// the time as its baseline.
bool was_playing = false;
// Simulator time since the clock last prepared the records.
float time_since_tick = 0.0f;

void MoveCurrentFrame(float dt) {
    current_frame.local_x += dt * frame_delta.delta_x;
    current_frame.local_y += dt * frame_delta.delta_y;
    current_frame.local_z += dt * frame_delta.delta_z;
    current_frame.pitch += frame_delta.delta_pitch * dt;
    current_frame.roll += frame_delta.delta_roll * dt;
    current_frame.heading += frame_delta.delta_heading * dt;
}

// With all slots selected and no monitored track nothing else prepares the slots between
// outputs, so each is prepared again and moved by the whole time since the tick.
void OutputEverySlotMoved() {
    for (int32_t s = 1; s < CoveredSlotsEnd(); ++s) {
        if (!loaded[s]) continue;
        PrepareFrame(s);
        MoveCurrentFrame(time_since_tick);
        OutputFrame(s);
    }
}

void LogPosition() {
    char line[256];
    std::snprintf(line, sizeof line, "%f, %f, %f", current_frame.local_x, current_frame.local_y,
                  current_frame.local_z);
    LogAtLevel(line, 3);
}

}  // namespace

void BindZuluTime() { zulu_time = XPLMFindDataRef("sim/time/zulu_time_sec"); }

void NoteClockTick() { time_since_tick = 0.0f; }

int ExtrapolationCallback(XPLMDrawingPhase, int, void *) {
    if (!playing) {
        was_playing = false;
        return 1;
    }
    const float previous = last_zulu_time;
    last_zulu_time = XPLMGetDataf(zulu_time);
    const float dt = last_zulu_time - previous;
    const bool rebase = !was_playing || !(dt >= 0.0f && dt <= kLongestStep);
    was_playing = true;
    if (rebase) {
        time_since_tick = 0.0f;
        return 1;
    }

    time_since_tick += dt;
    if (selected_slot < 1 && MonitoredTrack() == 0) {
        OutputEverySlotMoved();
    } else {
        MoveCurrentFrame(dt);
        OutputFrames(selected_slot);
    }
    LogPosition();
    return 1;
}
