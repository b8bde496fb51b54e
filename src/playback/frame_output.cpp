/*
 * Writes a slot's prepared frame to the simulator datarefs of the aircraft with the same number. A
 * full output goes through OutputFrameToAircraft and sets position, attitude, controls, gear and
 * lights, while a moved frame sets position and attitude alone. Both pass their floating-point
 * values through Finite and share the slot's last_output, so a value that is not finite falls back
 * to the newest finite one from either path.
 */
#include <XPLMDataAccess.h>

#include <algorithm>
#include <cmath>

#include "config/messages.h"
#include "config/plugin_state.h"
#include "playback/datarefs.h"
#include "playback/day_traffic.h"
#include "playback/frame.h"
#include "playback/gear_layout.h"
#include "playback/instance_output.h"
#include "playback/plane_access.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "playback/window_changes.h"

namespace {

// Answers a finite value and remembers it; for NaN or infinity it answers the remembered one and
// leaves it unchanged. After 12.5, a NaN gives 12.5 again; with nothing finite seen since a reset,
// it gives 0.
template <typename T>
T Finite(T value, T &last) {
    if (std::isfinite(value)) last = value;
    return last;
}

void OutputPositionAndAttitude(const DatarefBlock &block, const CurrentFrame &current_frame, OutputValues &last) {
    XPLMSetDatad(block[kRefX], Finite(current_frame.local_x, last.local_x));
    XPLMSetDatad(block[kRefY], Finite(current_frame.local_y, last.local_y));
    XPLMSetDatad(block[kRefZ], Finite(current_frame.local_z, last.local_z));
    XPLMSetDataf(block[kRefPitch], Finite(current_frame.pitch, last.pitch));
    XPLMSetDataf(block[kRefRoll], Finite(current_frame.roll, last.roll));
    XPLMSetDataf(block[kRefHeading], Finite(current_frame.heading, last.heading));
}

void OutputAttitude(const DatarefBlock &block, const CurrentFrame &current_frame, OutputValues &last) {
    OutputPositionAndAttitude(block, current_frame, last);
    XPLMSetDataf(block[kRefYokePitch], Finite(current_frame.elevator, last.elevator));
    XPLMSetDataf(block[kRefYokeRoll], Finite(current_frame.aileron, last.aileron));
    XPLMSetDataf(block[kRefYokeYaw], Finite(current_frame.rudder, last.rudder));
}

// Older simulators keep fewer gears further along a longer array: only the gear elements are
// changed, the rest is written back as read.
void OutputGear(const DatarefBlock &block, const CurrentFrame &current_frame, OutputValues &last) {
    const GearLayout layout = GearLayoutFor(simulator_version);
    float gear[kLongestGearArray];
    // The loop below sets nothing ahead of the first gear, yet the write starts at element 0, so
    // those elements are read first. The zeros stand in for any element the read does not deliver.
    if (layout.first_gear != 0) {
        std::fill_n(gear, layout.length, 0.0f);
        XPLMGetDatavf(block[kRefGearDeploy], gear, 0, layout.length);
    }
    for (int g = 0; g < layout.gear_count; ++g)
        gear[layout.first_gear + g] = Finite(current_frame.landing_gear[g], last.landing_gear[g]);
    XPLMSetDatavf(block[kRefGearDeploy], gear, 0, layout.length);
}

void OutputGearAndLights(const DatarefBlock &block, const CurrentFrame &current_frame, OutputValues &last) {
    XPLMSetDataf(block[kRefFlaps], Finite(current_frame.flaps, last.flaps));
    OutputGear(block, current_frame, last);
    XPLMSetDataf(block[kRefSpeedbrake], Finite(current_frame.speedbrake, last.speedbrake));
    XPLMSetDatai(block[kRefTaxiLight], current_frame.taxi_lights);
    XPLMSetDatai(block[kRefLandingLights], current_frame.landing_lights);
    // Below 850 these three datarefs are not touched and the frame's values for them go unused.
    if (simulator_version >= 850) {
        XPLMSetDatai(block[kRefBeaconLights], current_frame.beacon_lights);
        XPLMSetDatai(block[kRefNavLights], current_frame.nav_lights);
        XPLMSetDatai(block[kRefStrobeLights], current_frame.strobe_lights);
    }
}

// The day traffic and instance conditions are tested here and not in OutputFrameToAircraft, which
// checks just the first two: a caller that goes there directly still writes while either is on.
bool SlotAircraftWritable(int32_t slot) {
    return AircraftWritable() && BlockBound(slot) && !DayTrafficRunning() && !InstanceOutputOn();
}

}  // namespace

void OutputFrame(int32_t slot) {
    if (!track_file_loaded) {
        ReportNoData();
        return;
    }
    // A slot without records has no frame of its own.
    if (slots[slot].track_records.empty()) return;
    // Another plug-in's aircraft, one the simulator lacks datarefs for, or one day traffic
    // flies, stay as they are; the windows follow playback all the same. Instances take the
    // frame from the slot in the flight loop instead.
    if (SlotAircraftWritable(slot)) OutputFrameToAircraft(slot, slots[slot].current_frame, slots[slot].last_output);
    NoteOutput(slot);
}

void OutputFrameToAircraft(int32_t aircraft, const CurrentFrame &frame, OutputValues &last) {
    if (!AircraftWritable() || !BlockBound(aircraft)) return;
    OutputAttitude(dataref_blocks[aircraft], frame, last);
    OutputGearAndLights(dataref_blocks[aircraft], frame, last);
}

void OutputMovedFrame(int32_t slot) {
    // Without records current_frame was never prepared, so neither the aircraft nor the windows
    // are told anything.
    if (slots[slot].track_records.empty()) return;
    if (SlotAircraftWritable(slot))
        OutputPositionAndAttitude(dataref_blocks[slot], slots[slot].current_frame, slots[slot].last_output);
    NoteOutput(slot);
}

void ForgetOutputValues() {
    // Resets the slots' values only; day_traffic has a last_output array of its own, which keeps
    // its contents.
    for (TrackSlot &slot : slots) slot.last_output = OutputValues{};
}

void OutputFrames(int32_t slot) {
    ForEachCoveredSlot(slot, [](int32_t s) {
        if (slots[s].loaded) OutputFrame(s);
    });
}
