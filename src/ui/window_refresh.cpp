#include "ui/day_traffic_window.h"
#include "ui/window_refresh.h"

#include <XPWidgets.h>

#include "config/plugin_state.h"
#include "playback/window_changes.h"
#include "ui/airport_window.h"
#include "ui/control_panel.h"
#include "ui/control_panel_displays.h"
#include "ui/flight_data_window.h"
#include "ui/multi_track_panel.h"

namespace {

constexpr int kWindowCount = 4;

// What the panel's frame field and the flight data window follow: the slot last prepared or
// output, and whether it was output after it was prepared.
int32_t frame_slot = -1;
bool frame_output = false;
// Windows that missed a refresh while hidden.
bool stale[kWindowCount] = {};

// False for a hidden window, which is then marked to catch up when shown.
bool Refreshable(PluginWindow window) {
    const XPWidgetID root = WindowRoot(window);
    if (root != nullptr && XPIsWidgetVisible(root) != 0) return true;
    stale[static_cast<int>(window)] = true;
    return false;
}

void ShowFrameInPanel() {
    if (frame_slot < 0) return;
    if (frame_output) {
        ShowMonitoredTrack();
    } else {
        ShowPreparedSlot(frame_slot);
    }
}

}  // namespace

void RefreshWindows() {
    RefreshDayTrafficWindow();
    const WindowChanges changes = TakeWindowChanges();
    const bool frame_changed = changes.frame_slot >= 0;
    if (frame_changed) {
        frame_slot = changes.frame_slot;
        frame_output = changes.frame_output;
    }
    if ((changes.slot_states || frame_changed) && Refreshable(PluginWindow::ControlPanel)) {
        if (changes.slot_states) RefreshControlPanel();
        ShowFrameInPanel();
    }
    if ((changes.slot_states || changes.prepared_slots != 0) && Refreshable(PluginWindow::MultiTrack)) {
        if (changes.slot_states) {
            RefreshMultiTrackPage();
        } else {
            for (int32_t slot = 0; slot < slot_count; ++slot) {
                if ((changes.prepared_slots >> slot) & 1u) ShowRowFrame(slot);
            }
        }
    }
    if (!frame_changed || !frame_output) return;
    if (Refreshable(PluginWindow::FlightData)) {
        ShowFlightData(frame_slot);
    } else {
        KeepFlightDataSlot(frame_slot);
    }
    if (Refreshable(PluginWindow::AirportData)) ShowAirportData();
}

void RefreshShownWindow(PluginWindow window) {
    bool &missed = stale[static_cast<int>(window)];
    if (!missed) return;
    missed = false;
    switch (window) {
    case PluginWindow::ControlPanel:
        RefreshControlPanel();
        ShowFrameInPanel();
        break;
    case PluginWindow::FlightData: RefreshFlightData(); break;
    case PluginWindow::MultiTrack: RefreshMultiTrackPage(); break;
    case PluginWindow::AirportData: ShowAirportData(); break;
    }
}
