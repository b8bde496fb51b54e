#include <XPLMGraphics.h>

#include <algorithm>

#include "config/settings.h"
#include "playback/frame.h"
#include "playback/track_table.h"
#include "playback/window_changes.h"

namespace {

void ClampPosition(int32_t slot) {
    if (slots[slot].frame_position < 1) {
        slots[slot].frame_position = 1;
        slots[slot].record_index = 0;
    } else if (slots[slot].frame_position > slots[slot].last_frame) {
        slots[slot].frame_position = slots[slot].last_frame;
        slots[slot].record_index = slots[slot].last_frame;
    }
}

void TakePosition(CurrentFrame &current_frame, const FrameRecord &record, int32_t version) {
    if (version >= 3) {
        current_frame.latitude = record.latitude;
        current_frame.longitude = record.longitude;
        current_frame.altitude = record.altitude;
        XPLMWorldToLocal(record.latitude, record.longitude, record.altitude / kFeetPerMetre,
                         &current_frame.local_x, &current_frame.local_y, &current_frame.local_z);
    } else {
        current_frame.local_x = record.local_x;
        current_frame.local_y = record.local_y;
        current_frame.local_z = record.local_z;
        current_frame.latitude = 0;
        current_frame.longitude = 0;
        current_frame.altitude = 0;
    }
}

void TakeAttitude(CurrentFrame &current_frame, const FrameRecord &record) {
    current_frame.pitch = record.pitch;
    current_frame.roll = record.roll;
    current_frame.heading = record.heading;
}

void TakeGearControlsAndLights(CurrentFrame &current_frame, const FrameRecord &record) {
    std::copy(std::begin(record.landing_gear), std::end(record.landing_gear), current_frame.landing_gear);
    current_frame.flaps = record.flaps;
    current_frame.speedbrake = record.speedbrake;
    current_frame.elevator = record.elevator;
    current_frame.aileron = record.aileron;
    current_frame.rudder = record.rudder;
    current_frame.taxi_lights = record.taxi_lights;
    current_frame.landing_lights = record.landing_lights;
    current_frame.beacon_lights = record.beacon_lights;
    current_frame.nav_lights = record.nav_lights;
    current_frame.strobe_lights = record.strobe_lights;
}

void TakeNeighbour(NeighbourFrame &neighbour_frame, const FrameRecord &record) {
    neighbour_frame.local_x = record.local_x;
    neighbour_frame.local_y = record.local_y;
    neighbour_frame.local_z = record.local_z;
    neighbour_frame.pitch = record.pitch;
    neighbour_frame.roll = record.roll;
    neighbour_frame.heading = record.heading;
}

// Brings an angle difference into -180 to 180 with one correction each way.
float WrapDifference(double difference) {
    if (difference > 180.0) difference -= 360.0;
    if (difference < -180.0) difference += 360.0;
    return static_cast<float>(difference);
}

void ComputeDeltas(TrackSlot &s) {
    const CurrentFrame &current_frame = s.current_frame;
    const NeighbourFrame &neighbour_frame = s.neighbour_frame;
    FrameDelta &frame_delta = s.frame_delta;
    frame_delta.delta_x = neighbour_frame.local_x - current_frame.local_x;
    frame_delta.delta_y = neighbour_frame.local_y - current_frame.local_y;
    frame_delta.delta_z = neighbour_frame.local_z - current_frame.local_z;
    frame_delta.delta_pitch = neighbour_frame.pitch - current_frame.pitch;
    frame_delta.delta_roll = WrapDifference(double{neighbour_frame.roll} - current_frame.roll);
    frame_delta.delta_heading = WrapDifference(double{neighbour_frame.heading} - current_frame.heading);
}

}  // namespace

void PrepareFrame(int32_t slot) {
    TrackSlot &s = slots[slot];
    const FrameRecords &records = s.track_records;
    if (records.empty()) return;
    const int32_t last_record = static_cast<int32_t>(records.size()) - 1;

    ClampPosition(slot);
    int32_t r = std::clamp(slots[slot].record_index, 0, last_record);
    TakePosition(s.current_frame, records[r], s.track_version);
    TakeAttitude(s.current_frame, records[r]);
    s.current_frame.elapsed_time = records[r].elapsed_time;

    // At the recorded speed every frame is placed between two records: nothing to extrapolate.
    const bool extrapolating = settings.Extrapolation != 0 && settings.ReplayAtRecordedSpeed == 0;
    if (extrapolating) {
        // At either end of the track the record is its own neighbour, which gives zero deltas.
        int32_t neighbour = r;
        if (forward) {
            if (r < last_record) neighbour = r + 1;
        } else {
            if (slots[slot].record_index < 1 && last_record >= 1) {
                slots[slot].record_index = 1;
                r = 1;
            }
            if (r >= 1) neighbour = r - 1;
        }
        TakeNeighbour(s.neighbour_frame, records[neighbour]);
        TakeAttitude(s.current_frame, records[r]);
    }
    TakeGearControlsAndLights(s.current_frame, records[r]);

    if (r >= slots[slot].last_frame) {
        slots[slot].frame_position = slots[slot].last_frame;
        slots[slot].record_index = slots[slot].last_frame;
    }
    if (extrapolating) ComputeDeltas(s);
    NotePrepared(slot);
}

void PrepareFrames(int32_t slot) {
    ForEachCoveredSlot(slot, [](int32_t s) {
        if (slots[s].loaded) PrepareFrame(s);
    });
}
