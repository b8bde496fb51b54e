#include "ui/control_panel_actions.h"

#include "playback/track_table.h"
#include "sets/set_file.h"
#include "shell/plugin_state.h"
#include "tracks/track_loader.h"
#include "ui/display_updates.h"

void ClearSlot(int32_t slot) {
    frame_position[slot] = 0;
    mark_in[slot] = 0;
    mark_out[slot] = 0;
    last_frame[slot] = 0;
    loaded[slot] = 0;
    loop[slot] = 0;
    SetEntry &entry = set_table[slot];
    entry.in_use = 0;
    entry.track_name[0] = '\0';
    entry.offset = 0;
    entry.loaded = 0;
    entry.mark_in = 0;
    entry.mark_out = 0;
    entry.loop = 0;
    ClearSlotNames(slot);
    EnableTransportControls(0);
    ShowClearedSlot(slot);
    ShowFlightData(slot);
    ShowAirportData();
    ShowMonitoredTrack();
}

void ClearAllSlots() {
    for (int32_t slot = 1; slot < slot_count; ++slot) ClearSlot(slot);
    selected_slot = 1;
    ShowSelectedSlot();
    last_loaded_set[0] = '\0';
}
