#include "shell/auto_modes.h"

#include <XPWidgets.h>

#include <cstdio>
#include <cstring>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/datarefs.h"
#include "playback/day_traffic.h"
#include "playback/playback_clock.h"
#include "playback/slot_actions.h"
#include "playback/track_table.h"
#include "sets/airports.h"
#include "sets/set_file.h"
#include "shell/plugin_menu.h"
#include "shell/plugin_windows.h"
#include "tracks/file_names.h"
#include "ui/airport_window.h"
#include "ui/control_panel.h"
#include "ui/control_panel_displays.h"
#include "ui/flight_data_window.h"
#include "ui/multi_track_panel.h"
#include "ui/window_refresh.h"
#include "widgets/popup_button.h"

namespace {

constexpr int kSetPathSize = kPluginFolderPathSize + kAirportTextSize + 8;

// The previous-airport comparison of automatic loading.
char previous_airport[kAirportTextSize] = {};
// The airport whose day file day traffic was last started for; empty for none.
char day_airport[kAirportTextSize] = {};

// The current airport's newest day runs; another airport, or none in range, stops it.
void FollowAirportDay(bool airport_found) {
    if (!airport_found) {
        if (day_airport[0] != '\0') StopDayTraffic();
        day_airport[0] = '\0';
        return;
    }
    if (std::strcmp(day_airport, current_airport) == 0) return;
    StopDayTraffic();
    CopyBounded(day_airport, current_airport);
    char name[kAirportTextSize];
    if (NewestDayFile(plugin_folder_path, current_airport, name, sizeof name) == 1 && StartDayTraffic(name) == 1)
        LogFormatted(2, "Auto Load Day For %s", current_airport);
}

void ShowMonitorSelection() {
    XPWidgetID selector = control_panel[kMonitorSelector];
    if (selector != nullptr) XPSetWidgetProperty(selector, PopupSelection, monitored_track);
}

// All slots selected and playing forward from the set's start frames.
void StartSetPlayback(bool may_hide_windows) {
    selected_slot = 0;
    multi_track_page = 0;
    forward = 1;
    playing = 1;
    stop_requested = 0;
    RefreshWindows();
    ShowSelectedSlot();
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
    // The settings file is outside input like any typed name: it must not leave the folder.
    char path[kSetPathSize];
    if (AcceptRelativeName(settings.DefaultSetFileName, kSettingsTextSize - 1) &&
        BuildFolderPath(plugin_folder_path, settings.DefaultSetFileName, path, sizeof path) &&
        LoadSetFile(path) == 1) {
        LogFormatted(3, "Auto Start :: Set Loaded :- %s", path);
        ApplySetTable(SetCaller::AutoStart);
    }
    StartSetPlayback(true);
    LogFormatted(2, "Auto Start Set %s", settings.DefaultSetFileName);
    return 0.0f;
}

float AutoLoadCallback(float, float, int, void *) {
    if (auto_load_active == 0 && settings.AutoLoadDay == 0) return settings.FindAirportUpdateSeconds;
    if (auto_load_active != 0) TakeMultiplayerAircraft();
    CopyBounded(previous_airport, current_airport);
    const bool found = FindNearestAirport() == 1;
    if (settings.AutoLoadDay != 0) FollowAirportDay(found);
    if (auto_load_active == 0 || std::strcmp(current_airport, previous_airport) == 0)
        return settings.FindAirportUpdateSeconds;

    BuildWindowsIfNeeded();
    char path[kSetPathSize];
    std::snprintf(path, sizeof path, "%s%s.vls", plugin_folder_path, current_airport);
    if (ReadAutoLoadSetFile(path) == 1) {
        LogFormatted(3, "Auto Load Set :: Set Loaded :- %s", path);
        ApplySetTable(SetCaller::AutoLoad);
        StartSetPlayback(false);
        LogFormatted(2, "Auto Load Set For %s", current_airport);
    }
    RefreshWindows();
    ShowFlightData(0);
    ShowAirportData();
    ShowMonitoredTrack();
    if (settings.HideControlPanel != 0) HideAllPluginWindows();
    return settings.FindAirportUpdateSeconds;
}
