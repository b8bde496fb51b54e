/*
 * Builds the submenu and turns a chosen item into the start or end of a run, a window toggle or a
 * day traffic action. Each item carries a reference string from kMenuEntries, which MenuHandler
 * compares with the table to pick its branch. The flag windows_built tells whether a run is on:
 * while it is set, starting again only brings back a hidden control panel, and while it is clear
 * Quit does nothing.
 */
#include "shell/plugin_menu.h"

#include <XPLMDataAccess.h>

#include <cstring>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/callback_guard.h"
#include "playback/datarefs.h"
#include "playback/day_traffic.h"
#include "playback/gear_layout.h"
#include "playback/instance_output.h"
#include "playback/plane_access.h"
#include "playback/slot_actions.h"
#include "playback/track_table.h"
#include "sets/airports.h"
#include "sets/automatic_sets.h"
#include "sets/set_file.h"
#include "shell/plugin_windows.h"
#include "ui/control_panel_displays.h"
#include "ui/day_traffic_window.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/window_refresh.h"

XPLMMenuID plugin_menu = nullptr;

namespace {

// The simulator keeps the reference pointer and hands it back to MenuHandler, so the string must
// live as long as the menu, as a literal does.
struct MenuEntry {
    const char *name;
    const char *reference;
};

// The order must match PluginMenuItem, whose values index this table and also number the items in
// the simulator's menu. "Quit" is entry 4 here and kMenuQuit is 4; an item added to one must go at
// the same place in the other.
constexpr MenuEntry kMenuEntries[] = {
    {"Run", "VolantraRun"},
    {"Multi Track Display Toggle", "Multi Track Display Toggle"},
    {"Flight Data Display Toggle", "Flight Data Display Toggle"},
    {"Airport Data Display Toggle", "Airport Data Display Toggle"},
    {"Quit", "VolantraQuit"},
    {"Load Day File", "VolantraLoadDay"},
    {"Stop Day Traffic", "VolantraStopDay"},
    {"Day Traffic Display Toggle", "Day Traffic Display Toggle"},
};

void ResetShownFlags() {
    multi_track_shown = 0;
    flight_data_shown = 0;
    airport_data_shown = 0;
}

// The three displays are hidden straight after being built, and the shown flags are zeroed to
// agree with that.
void BuildAllWindows() {
    BuildWindows();
    SetWindowShown(PluginWindow::FlightData, false);
    SetWindowShown(PluginWindow::AirportData, false);
    SetWindowShown(PluginWindow::MultiTrack, false);
    SetWindowsBuilt(true);
    ResetShownFlags();
    ClearAllMarks();
    ResetControlPanelMarks();
}

void ShowHiddenControlPanel() {
    if (!IsWindowShown(PluginWindow::ControlPanel)) SetWindowShown(PluginWindow::ControlPanel, true);
}

void Run() {
    if (windows_built) {
        ShowHiddenControlPanel();
        return;
    }
    // Lifts the suspension an earlier Quit left behind; BuildWindowsIfNeeded does not do this.
    ResumeAutoLoad();
    BuildAllWindows();
    TakeMultiplayerAircraft();
}

// Leaves the selected aircraft (the user's own with all slots selected) with its gear down.
void LowerSelectedGear() {
    const GearLayout layout = GearLayoutFor(simulator_version);
    const XPLMDataRef gear_ref = dataref_blocks[selected_slot][kRefGearDeploy];
    if (gear_ref == nullptr || !AircraftWritable()) return;
    float gear[kLongestGearArray] = {};
    // Read first because the write below covers the whole length: without it the zeros of the
    // initialiser would replace the other elements.
    XPLMGetDatavf(gear_ref, gear, 0, layout.length);
    gear[layout.first_gear] = 1.0f;
    XPLMSetDatavf(gear_ref, gear, 0, layout.length);
}

// The order matters: the gear is lowered before ReleasePlanes, since LowerSelectedGear writes only
// while AircraftWritable allows it. The windows are hidden rather than destroyed, and the next
// BuildWindows or the plug-in's stop removes them.
void Quit() {
    if (!windows_built) return;
    // Otherwise the next change of airport could bring the windows back through AutoLoadCallback.
    SuspendAutoLoad();
    StopDayTraffic();
    StopPlayback();
    LowerSelectedGear();
    ClearAllSlots();
    ZeroSetTable();
    ReleaseAllTrackRecords();
    RefreshWindows();
    ClearPlanePathOverride();
    ReleasePlanes();
    ReleaseInstanceOutput();
    HideAllPluginWindows();
    // An " OK" pressed after this would load and play a track with every window hidden.
    DestroyFileDialog();
    CloseMessageBox();
    // From here Run builds new windows instead of showing the hidden ones.
    SetWindowsBuilt(false);
}

}  // namespace

void BuildPluginMenu() {
    const XPLMMenuID plugins_menu = XPLMFindPluginsMenu();
    // The index of the new item is what ties the submenu to it in the next call.
    const int item = XPLMAppendMenuItem(plugins_menu, "Volantra", nullptr, 1);
    plugin_menu = XPLMCreateMenu("Volantra", plugins_menu, item, Guard<"MenuHandler", MenuHandler>, nullptr);
    for (const MenuEntry &entry : kMenuEntries) {
        // The cast only meets the SDK's void pointer parameter; MenuHandler reads the string as
        // const again.
        XPLMAppendMenuItem(plugin_menu, entry.name, const_cast<char *>(entry.reference), 1);
    }
    // There is nothing to toggle until the windows are built.
    XPLMEnableMenuItem(plugin_menu, kMenuMultiTrackToggle, 0);
    XPLMEnableMenuItem(plugin_menu, kMenuFlightDataToggle, 0);
    XPLMEnableMenuItem(plugin_menu, kMenuAirportDataToggle, 0);
}

void BuildWindowsIfNeeded() {
    if (windows_built) {
        ShowHiddenControlPanel();
        return;
    }
    BuildAllWindows();
}

void DestroyPluginMenu() { XPLMDestroyMenu(plugin_menu); }

void MenuHandler(void *, void *item_reference) {
    const char *reference = static_cast<const char *>(item_reference);
    if (reference == nullptr) return;
    // Compares the text, not the pointer, so the references in the table must differ: of two equal
    // ones, only the branch tested first would run.
    const auto is = [reference](PluginMenuItem item) {
        return std::strcmp(reference, kMenuEntries[item].reference) == 0;
    };
    if (is(kMenuRun)) {
        Run();
    } else if (is(kMenuMultiTrackToggle)) {
        ToggleWindow(PluginWindow::MultiTrack);
    } else if (is(kMenuFlightDataToggle)) {
        ToggleWindow(PluginWindow::FlightData);
    } else if (is(kMenuAirportDataToggle)) {
        ToggleWindow(PluginWindow::AirportData);
    } else if (is(kMenuQuit)) {
        Quit();
    } else if (is(kMenuLoadDay)) {
        OpenLoadDayDialog();
    } else if (is(kMenuStopDay)) {
        StopDayTraffic();
        RefreshWindows();
    } else if (is(kMenuDayTrafficToggle)) {
        ToggleDayTrafficWindow();
    }
}
