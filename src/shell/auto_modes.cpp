/*
 * Two flight loop callbacks put a set into the slots without the user: one loads the default set,
 * the other looks for a set when the nearest airport has changed. Both take the aircraft and make
 * sure the windows are built before loading, then leave starting the playback and redrawing to
 * ShowSetPlayback. An answer of 0 ends the calls, and a positive one is the number of seconds to
 * the next.
 */
#include "shell/auto_modes.h"

#include <XPWidgets.h>

#include "config/log.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/datarefs.h"
#include "playback/playback_clock.h"
#include "playback/slot_actions.h"
#include "playback/track_table.h"
#include "sets/airports.h"
#include "sets/automatic_sets.h"
#include "shell/plugin_menu.h"
#include "shell/plugin_windows.h"
#include "ui/airport_window.h"
#include "ui/control_panel.h"
#include "ui/control_panel_displays.h"
#include "ui/flight_data_window.h"
#include "ui/multi_track_panel.h"
#include "ui/window_refresh.h"
#include "widgets/popup_button.h"

namespace {

void ShowMonitorSelection() {
    XPWidgetID selector = control_panel[kMonitorSelector];
    if (selector != nullptr) XPSetWidgetProperty(selector, PopupSelection, monitored_track);
}

// All slots selected and playing forward from the set's start frames.
void ShowSetPlayback(bool may_hide_windows) {
    StartSetPlayback();
    multi_track_page = 0;
    RefreshWindows();
    ShowSelectedSlot();
    // AutoLoadCallback passes false because it still has displays to fill, and hides the windows
    // itself at its end.
    if (may_hide_windows && settings.HideControlPanel != 0) HideAllPluginWindows();
    ShowMonitorSelection();
    RefreshPanels();
}

}  // namespace

float AutoStartCallback(float, float, int, void *) {
    if (settings.AutoStart == 0) return 0.0f;
    TakeMultiplayerAircraft();
    ClearAllSlots();
    BuildWindowsIfNeeded();
    LoadDefaultSet();
    ShowSetPlayback(true);
    LogFormatted(2, "Auto Start Set %s", settings.DefaultSetFileName);
    return 0.0f;
}

float AutoLoadCallback(float, float, int, void *) {
    if (auto_load_active == 0) return settings.FindAirportUpdateSeconds;
    TakeMultiplayerAircraft();
    if (!NearestAirportChanged()) return settings.FindAirportUpdateSeconds;

    BuildWindowsIfNeeded();
    if (LoadAirportSet()) {
        ShowSetPlayback(false);
        LogFormatted(2, "Auto Load Set For %s", current_airport);
    }
    RefreshWindows();
    ShowFlightData(0);
    ShowAirportData();
    ShowMonitoredTrack();
    // Needed even when no set was loaded, since BuildWindowsIfNeeded has shown a hidden control
    // panel again.
    if (settings.HideControlPanel != 0) HideAllPluginWindows();
    return settings.FindAirportUpdateSeconds;
}
