// The four windows of a run shown and hidden one by one; a window shown again is brought up to
// date with what it missed while hidden.
#pragma once
#include <XPWidgetDefs.h>
#include <cstdint>

enum class PluginWindow { ControlPanel, FlightData, MultiTrack, AirportData };

// Which secondary windows are shown; all 0 when the windows are built.
extern uint8_t multi_track_shown;
extern uint8_t flight_data_shown;
extern uint8_t airport_data_shown;

// The window's root widget; 0 until it is built.
XPWidgetID WindowRoot(PluginWindow window);
void SetWindowShown(PluginWindow window, bool shown);
bool IsWindowShown(PluginWindow window);
// Inverts the window's shown flag and shows or hides the window to match.
void ToggleWindow(PluginWindow window);
// Hides the control panel and the three other windows and clears their shown flags.
void HideAllPluginWindows();
