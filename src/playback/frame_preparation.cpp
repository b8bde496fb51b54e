/*
 * Turns the record at a slot's playback position into its current frame and, while extrapolating,
 * adds the neighbouring record and the differences to it. PrepareFrame first brings the position
 * into range, then copies the record, and computes the deltas last because they need both frames
 * complete. Between preparations the extrapolation pass moves the local position along those
 * deltas. When the local origin moves, PlaceFramesInMovedOrigin rebuilds the positions from the
 * stored world coordinates and the seconds already extrapolated.
 */
#include <algorithm>

#include "config/settings.h"
#include "playback/frame.h"
#include "playback/record_position.h"
#include "playback/track_table.h"
#include "playback/window_changes.h"

namespace {

// At the start the position becomes 1 with record 0, at the end both become last_frame. With
// last_frame 100, position 0 gives 1 and record 0, and position 130 gives 100 and record 100. A
// position in range leaves record_index unchecked, so PrepareFrame bounds it separately.
void ClampPosition(int32_t slot) {
    if (slots[slot].frame_position < 1) {
        slots[slot].frame_position = 1;
        slots[slot].record_index = 0;
    } else if (slots[slot].frame_position > slots[slot].last_frame) {
        slots[slot].frame_position = slots[slot].last_frame;
        slots[slot].record_index = slots[slot].last_frame;
    }
}

// The record's local position in the frame in use and, for version 3, its world position, into
// the current frame or the neighbour alike: the deltas between the two are then in one frame.
template <typename Frame>
void TakePosition(Frame &frame, const FrameRecord &record, int32_t version, LocalPositionCache &cache) {
    const LocalPoint local = RecordLocalPosition(record, version, cache);
    frame.local_x = local.x;
    frame.local_y = local.y;
    frame.local_z = local.z;
    // Older versions get zeros, so no world position from an earlier version 3 track stays behind
    // in the slot.
    const bool world = version >= 3;
    frame.latitude = world ? record.latitude : 0.0;
    frame.longitude = world ? record.longitude : 0.0;
    frame.altitude = world ? record.altitude : 0.0;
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

void TakeNeighbour(NeighbourFrame &neighbour_frame, const FrameRecord &record, int32_t version,
                   LocalPositionCache &cache) {
    TakePosition(neighbour_frame, record, version, cache);
    neighbour_frame.pitch = record.pitch;
    neighbour_frame.roll = record.roll;
    neighbour_frame.heading = record.heading;
}

// Brings an angle difference into -180 to 180 with one correction each way.
float WrapDifference(double difference) {
    // From heading 350 to 10 the difference is -340 and becomes 20, the short way through north;
    // from 10 to 350 it is 340 and becomes -20. One correction is enough as long as the difference
    // lies within -540 to 540.
    if (difference > 180.0) difference -= 360.0;
    if (difference < -180.0) difference += 360.0;
    return static_cast<float>(difference);
}

// Kept apart from the angle deltas because a moved origin changes positions only.
void ComputePositionDeltas(TrackSlot &s) {
    s.frame_delta.delta_x = s.neighbour_frame.local_x - s.current_frame.local_x;
    s.frame_delta.delta_y = s.neighbour_frame.local_y - s.current_frame.local_y;
    s.frame_delta.delta_z = s.neighbour_frame.local_z - s.current_frame.local_z;
}

// Both frames must already be taken, in the same local origin. Pitch is subtracted without
// wrapping, unlike roll and heading, which can cross the ends of their range.
void ComputeDeltas(TrackSlot &s) {
    const CurrentFrame &current_frame = s.current_frame;
    const NeighbourFrame &neighbour_frame = s.neighbour_frame;
    FrameDelta &frame_delta = s.frame_delta;
    ComputePositionDeltas(s);
    frame_delta.delta_pitch = neighbour_frame.pitch - current_frame.pitch;
    frame_delta.delta_roll = WrapDifference(double{neighbour_frame.roll} - current_frame.roll);
    frame_delta.delta_heading = WrapDifference(double{neighbour_frame.heading} - current_frame.heading);
}

// At the recorded speed every frame is placed between two records: nothing to extrapolate.
bool Extrapolating() { return settings.Extrapolation != 0 && settings.ReplayAtRecordedSpeed == 0; }

void PlaceFrameInMovedOrigin(TrackSlot &s) {
    CurrentFrame &frame = s.current_frame;
    // The world position is still that of the prepared record, since extrapolation moves only the
    // local coordinates. The result is therefore the starting point, and the distance covered
    // since then has to be added again below.
    const LocalPoint base = CachedLocalPosition(s.local_positions, frame.latitude, frame.longitude, frame.altitude);
    frame.local_x = base.x;
    frame.local_y = base.y;
    frame.local_z = base.z;
    // The neighbour is taken only while extrapolating, so otherwise there is nothing current to
    // measure deltas from.
    if (!Extrapolating()) return;
    NeighbourFrame &neighbour = s.neighbour_frame;
    const LocalPoint next =
        CachedLocalPosition(s.local_positions, neighbour.latitude, neighbour.longitude, neighbour.altitude);
    neighbour.local_x = next.x;
    neighbour.local_y = next.y;
    neighbour.local_z = next.z;
    ComputePositionDeltas(s);
    // With 0.4 seconds extrapolated and a delta_x of 50, the frame lands 20 beyond its record, as
    // the passes had left it. The deltas must be recomputed before this, as the old ones belong to
    // the old origin.
    frame.local_x += s.extrapolated_seconds * s.frame_delta.delta_x;
    frame.local_y += s.extrapolated_seconds * s.frame_delta.delta_y;
    frame.local_z += s.extrapolated_seconds * s.frame_delta.delta_z;
}

}  // namespace

void PlaceFramesInMovedOrigin() {
    for (TrackSlot &s : slots) {
        if (!s.track_records.empty() && s.track_version >= 3) PlaceFrameInMovedOrigin(s);
    }
}

void PrepareFrame(int32_t slot) {
    TrackSlot &s = slots[slot];
    const FrameRecords &records = s.track_records;
    if (records.empty()) return;
    const int32_t last_record = static_cast<int32_t>(records.size()) - 1;

    ClampPosition(slot);
    // A bounded copy for reading: it stays within the records even where last_frame does not match
    // their count. The early return above guarantees last_record is at least 0, which the clamp
    // needs.
    int32_t r = std::clamp(slots[slot].record_index, 0, last_record);
    TakePosition(s.current_frame, records[r], s.track_version, s.local_positions);
    // The frame stands exactly on its record again; a leftover value would push it ahead at the
    // next move of the origin.
    s.extrapolated_seconds = 0.0;
    TakeAttitude(s.current_frame, records[r]);
    s.current_frame.elapsed_time = records[r].elapsed_time;

    const bool extrapolating = Extrapolating();
    if (extrapolating) {
        // At either end of the track the record is its own neighbour, which gives zero deltas.
        int32_t neighbour = r;
        // The neighbour lies in the direction of play: from record 5 it is 6 forward and 4
        // backward. The extrapolation pass can then add positive time steps in both directions.
        if (forward) {
            if (r < last_record) neighbour = r + 1;
        } else {
            if (slots[slot].record_index < 1 && last_record >= 1) {
                slots[slot].record_index = 1;
                r = 1;
            }
            if (r >= 1) neighbour = r - 1;
        }
        TakeNeighbour(s.neighbour_frame, records[neighbour], s.track_version, s.local_positions);
        TakeAttitude(s.current_frame, records[r]);
    }
    TakeGearControlsAndLights(s.current_frame, records[r]);

    // record_index can reach the end while frame_position is still short of it, which
    // ClampPosition does not notice; here the two are brought together.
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
