/*
 * Creates the four windows at fixed places and destroys them again. BuildWindows enables each
 * display toggle through plugin_menu, so the menu must have been built before it.
 */
#include "shell/plugin_windows.h"

#include <XPWidgets.h>

#include "shell/plugin_menu.h"
#include "ui/airport_window.h"
#include "ui/control_panel.h"
#include "ui/flight_data_window.h"
#include "ui/multi_track_panel.h"

namespace {

// The 1 destroys the child widgets along with the root. Clearing the caller's pointer lets
// DestroyWindows run repeatedly without destroying a widget twice.
void DestroyRoot(XPWidgetID &root) {
    if (root != nullptr) XPDestroyWidget(root, 1);
    root = nullptr;
}

}  // namespace

void BuildWindows() {
    // Every "Quit" leaves a set behind; without this, runs would pile up windows without end.
    DestroyWindows();
    CreateControlPanel(10, 600, 245, 440);
    CreateFlightDataWindow(260, 600, 230, 470);
    XPLMEnableMenuItem(plugin_menu, kMenuFlightDataToggle, 1);
    CreateMultiTrackPanel(260, 550, 550, 280);
    XPLMEnableMenuItem(plugin_menu, kMenuMultiTrackToggle, 1);
    CreateAirportDataWindow(500, 255, 400, 115);
    XPLMEnableMenuItem(plugin_menu, kMenuAirportDataToggle, 1);
}

void DestroyWindows() {
    DestroyControlPanel();
    DestroyRoot(flight_data_window);
    DestroyRoot(airport_data_window);
    DestroyRoot(multi_track_window);
}
