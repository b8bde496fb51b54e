#include <XPLMDataAccess.h>

#include <algorithm>

#include "playback/frame.h"
#include "playback/gear_layout.h"
#include "playback/track_table.h"
#include "sets/airport_window.h"
#include "shell/datarefs.h"
#include "shell/plugin_state.h"
#include "tracks/track_loader.h"
#include "ui/control_panel_displays.h"
#include "ui/flight_data_window.h"
#include "ui/message_box.h"

namespace {

void OutputAttitude(int32_t slot) {
    const DatarefBlock &block = dataref_blocks[slot];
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
void OutputGear(const DatarefBlock &block) {
    const GearLayout layout = GearLayoutFor(simulator_version);
    float gear[kLongestGearArray] = {};
    if (layout.first_gear != 0) XPLMGetDatavf(block[kRefGearDeploy], gear, 0, layout.length);
    std::copy_n(current_frame.landing_gear, layout.gear_count, gear + layout.first_gear);
    XPLMSetDatavf(block[kRefGearDeploy], gear, 0, layout.length);
}

void OutputGearAndLights(int32_t slot) {
    const DatarefBlock &block = dataref_blocks[slot];
    XPLMSetDataf(block[kRefFlaps], current_frame.flaps);
    OutputGear(block);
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
        ShowNoDataMessage();
        return;
    }
    // The current frame was prepared from some other slot's track.
    if (track_records[slot].empty()) return;
    ShowFlightData(slot);
    ShowAirportData();
    ShowMonitoredTrack();
    OutputAttitude(slot);
    OutputGearAndLights(slot);
}

void OutputFrames(int32_t slot) {
    if (slot >= 1) {
        if (loaded[slot]) OutputFrame(slot);
        return;
    }
    for (int32_t s = 1; s < CoveredSlotsEnd(); ++s) {
        if (loaded[s]) OutputFrame(s);
    }
}
