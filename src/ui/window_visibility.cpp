/*
 * Shows and hides the plug-in's windows through their root widgets and keeps a shown flag for each
 * of the three secondary ones. ToggleWindow and HideAllPluginWindows write the flags here and pass
 * the work to SetWindowShown, which leaves them alone. Showing a window also starts the catch-up
 * of the refreshes it missed while hidden.
 */
#include "ui/window_visibility.h"

#include <XPWidgets.h>

#include <initializer_list>

#include "ui/airport_window.h"
#include "ui/control_panel.h"
#include "ui/flight_data_window.h"
#include "ui/multi_track_panel.h"
#include "ui/window_refresh.h"

uint8_t multi_track_shown = 0;
uint8_t flight_data_shown = 0;
uint8_t airport_data_shown = 0;

namespace {

// Null for the control panel, which has no flag, so callers test the result and ToggleWindow does
// nothing for that window.
uint8_t *ShownFlag(PluginWindow window) {
    switch (window) {
    case PluginWindow::FlightData: return &flight_data_shown;
    case PluginWindow::MultiTrack: return &multi_track_shown;
    case PluginWindow::AirportData: return &airport_data_shown;
    case PluginWindow::ControlPanel: break;
    }
    return nullptr;
}

}  // namespace

XPWidgetID WindowRoot(PluginWindow window) {
    switch (window) {
    case PluginWindow::ControlPanel: return control_panel[kPanelWindow];
    case PluginWindow::FlightData: return flight_data_window;
    case PluginWindow::MultiTrack: return multi_track_window;
    case PluginWindow::AirportData: return airport_data_window;
    }
    return nullptr;
}

void SetWindowShown(PluginWindow window, bool shown) {
    const XPWidgetID root = WindowRoot(window);
    if (root == nullptr) return;
    if (shown) {
        XPShowWidget(root);
        // Returns at once unless the window was marked as having missed a refresh.
        RefreshShownWindow(window);
    } else {
        XPHideWidget(root);
    }
}

bool IsWindowShown(PluginWindow window) {
    const XPWidgetID root = WindowRoot(window);
    // Asks the widget and not the flag, so it works for the control panel too.
    return root != nullptr && XPIsWidgetVisible(root) != 0;
}

void ToggleWindow(PluginWindow window) {
    uint8_t *shown = ShownFlag(window);
    if (shown == nullptr) return;
    *shown = *shown ? 0 : 1;
    SetWindowShown(window, *shown != 0);
}

void HideAllPluginWindows() {
    for (PluginWindow window : {PluginWindow::ControlPanel, PluginWindow::FlightData, PluginWindow::AirportData,
                                PluginWindow::MultiTrack}) {
        SetWindowShown(window, false);
        // Cleared even when the window is not built and SetWindowShown had nothing to hide.
        if (uint8_t *shown = ShownFlag(window)) *shown = 0;
    }
}
