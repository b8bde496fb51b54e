#include "shell/plugin_windows.h"

#include <XPWidgets.h>

#include <initializer_list>

#include "shell/plugin_menu.h"
#include "ui/airport_window.h"
#include "ui/control_panel.h"
#include "ui/flight_data_window.h"
#include "ui/multi_track_panel.h"

int32_t windows_built = 0;

namespace {

uint8_t *ShownFlag(PluginWindow window) {
    switch (window) {
    case PluginWindow::FlightData: return &flight_data_shown;
    case PluginWindow::MultiTrack: return &multi_track_shown;
    case PluginWindow::AirportData: return &airport_data_shown;
    case PluginWindow::ControlPanel: break;
    }
    return nullptr;
}

void DestroyRoot(XPWidgetID &root) {
    if (root != nullptr) XPDestroyWidget(root, 1);
    root = nullptr;
}

}  // namespace

void SetWindowShown(PluginWindow window, bool shown) {
    const XPWidgetID root = WindowRoot(window);
    if (root == nullptr) return;
    if (shown) {
        XPShowWidget(root);
        RefreshShownWindow(window);
    } else {
        XPHideWidget(root);
    }
}

bool IsWindowShown(PluginWindow window) {
    const XPWidgetID root = WindowRoot(window);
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
        if (uint8_t *shown = ShownFlag(window)) *shown = 0;
    }
}

void BuildWindows() {
    // Every "Quit" leaves a set behind; without this, runs would pile up windows without end.
    DestroyWindows();
    CreateControlPanel(10, 600, 245, 440);
    CreateFlightDataWindow(260, 600, 230, 470);
    CreateMultiTrackPanel(260, 550, 550, 280);
    CreateAirportDataWindow(500, 255, 400, 115);
}

void DestroyWindows() {
    DestroyControlPanel();
    DestroyRoot(flight_data_window);
    DestroyRoot(airport_data_window);
    DestroyRoot(multi_track_window);
}
