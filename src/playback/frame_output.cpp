#include <XPLMDataAccess.h>

#include <algorithm>

#include "config/messages.h"
#include "config/plugin_state.h"
#include "playback/datarefs.h"
#include "playback/frame.h"
#include "playback/gear_layout.h"
#include "playback/plane_access.h"
#include "playback/track_table.h"
#include "playback/window_changes.h"
#include "tracks/track_loader.h"

namespace {

void OutputAttitude(int32_t slot) {
    const DatarefBlock &block = dataref_blocks[slot];
    const CurrentFrame &current_frame = slots[slot].current_frame;
    XPLMSetDatad(block[kRefX], current_frame.local_x);
    XPLMSetDatad(block[kRefY], current_frame.local_y);
    XPLMSetDatad(block[kRefZ], current_frame.local_z);
    XPLMSetDataf(block[kRefPitch], current_frame.pitch);
    XPLMSetDataf(block[kRefRoll], current_frame.roll);
    XPLMSetDataf(block[kRefHeading], current_frame.heading);
    XPLMSetDataf(block[kRefYokePitch], current_frame.elevator);
    XPLMSetDataf(block[kRefYokeRoll], current_frame.aileron);
    XPLMSetDataf(block[kRefYokeYaw], current_frame.rudder);
}

// Older simulators keep fewer gears further along a longer array: only the gear elements are
// changed, the rest is written back as read.
void OutputGear(const DatarefBlock &block, const CurrentFrame &current_frame) {
    const GearLayout layout = GearLayoutFor(simulator_version);
    float gear[kLongestGearArray] = {};
    if (layout.first_gear != 0) XPLMGetDatavf(block[kRefGearDeploy], gear, 0, layout.length);
    std::copy_n(current_frame.landing_gear, layout.gear_count, gear + layout.first_gear);
    XPLMSetDatavf(block[kRefGearDeploy], gear, 0, layout.length);
}

void OutputGearAndLights(int32_t slot) {
    const DatarefBlock &block = dataref_blocks[slot];
    const CurrentFrame &current_frame = slots[slot].current_frame;
    XPLMSetDataf(block[kRefFlaps], current_frame.flaps);
    OutputGear(block, current_frame);
    XPLMSetDataf(block[kRefSpeedbrake], current_frame.speedbrake);
    XPLMSetDatai(block[kRefTaxiLight], current_frame.taxi_lights);
    XPLMSetDatai(block[kRefLandingLights], current_frame.landing_lights);
    if (simulator_version >= 850) {
        XPLMSetDatai(block[kRefBeaconLights], current_frame.beacon_lights);
        XPLMSetDatai(block[kRefNavLights], current_frame.nav_lights);
        XPLMSetDatai(block[kRefStrobeLights], current_frame.strobe_lights);
    }
}

}  // namespace

void OutputFrame(int32_t slot) {
    if (!track_file_loaded) {
        ReportNoData();
        return;
    }
    // A slot without records has no frame of its own.
    if (slots[slot].track_records.empty()) return;
    // Another plug-in's aircraft, or one the simulator lacks datarefs for, stay as they are;
    // the windows follow playback all the same.
    if (AircraftWritable() && BlockBound(slot)) {
        OutputAttitude(slot);
        OutputGearAndLights(slot);
    }
    NoteOutput(slot);
}

void OutputFrames(int32_t slot) {
    if (slot >= 1) {
        if (slots[slot].loaded) OutputFrame(slot);
        return;
    }
    for (int32_t s = 1; s < CoveredSlotsEnd(); ++s) {
        if (slots[s].loaded) OutputFrame(s);
    }
}
