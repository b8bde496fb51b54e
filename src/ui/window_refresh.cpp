#include "ui/window_refresh.h"

#include "config/plugin_state.h"
#include "playback/window_changes.h"
#include "ui/airport_window.h"
#include "ui/control_panel_displays.h"
#include "ui/flight_data_window.h"
#include "ui/multi_track_panel.h"

void RefreshWindows() {
    const WindowChanges changes = TakeWindowChanges();
    if (changes.slot_states) {
        RefreshPanels();
    } else {
        for (int32_t slot = 0; slot < slot_count; ++slot) {
            if ((changes.prepared_slots >> slot) & 1u) ShowRowFrame(slot);
        }
    }
    if (changes.frame_slot < 0) return;
    if (!changes.frame_output) {
        ShowPreparedSlot(changes.frame_slot);
        return;
    }
    ShowFlightData(changes.frame_slot);
    ShowAirportData();
    ShowMonitoredTrack();
}
