#include "playback/extrapolation.h"

#include "config/log.h"
#include "playback/datarefs.h"
#include "playback/frame.h"
#include "playback/local_origin.h"
#include "playback/track_table.h"

XPLMDataRef zulu_time = nullptr;
float last_zulu_time = 0.0f;

namespace {

// Longer steps mean the clock jumped (midnight, a time change) or playback was paused.
constexpr float kLongestStep = 1.0f;

// Whether the previous pass was made while playing: the first pass after a start only takes
// the time as its baseline.
bool was_playing = false;

void MoveAndOutput(int32_t slot, float dt) {
    TrackSlot &s = slots[slot];
    CurrentFrame &frame = s.current_frame;
    const FrameDelta &delta = s.frame_delta;
    frame.local_x += dt * delta.delta_x;
    frame.local_y += dt * delta.delta_y;
    frame.local_z += dt * delta.delta_z;
    frame.pitch += delta.delta_pitch * dt;
    frame.roll += delta.delta_roll * dt;
    frame.heading += delta.delta_heading * dt;
    s.extrapolated_seconds += dt;
    OutputMovedFrame(slot);
}

void LogPosition(const CurrentFrame &frame) {
    LogFormatted(3, "%f, %f, %f", frame.local_x, frame.local_y, frame.local_z);
}

}  // namespace

void BindZuluTime() { zulu_time = FindDataRefLogged("sim/time/zulu_time_sec"); }

int32_t ExtrapolateFrames(float dt) {
    int32_t last_moved = 0;
    ForEachCoveredSlot(selected_slot, [dt, &last_moved](int32_t s) {
        if (!slots[s].loaded) return;
        MoveAndOutput(s, dt);
        last_moved = s;
    });
    return last_moved;
}

void ExtrapolationPass() {
    FollowLocalOrigin();
    if (!playing || zulu_time == nullptr) {
        was_playing = false;
        return;
    }
    const float previous = last_zulu_time;
    last_zulu_time = XPLMGetDataf(zulu_time);
    const float dt = last_zulu_time - previous;
    const bool rebase = !was_playing || !(dt >= 0.0f && dt <= kLongestStep);
    was_playing = true;
    if (rebase) return;

    const int32_t last_moved = ExtrapolateFrames(dt);
    LogPosition(slots[last_moved].current_frame);
}
