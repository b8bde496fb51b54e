// Brings the windows up to date with what the engine did since the last refresh. Called once
// after every engine pass (clock tick, extrapolation pass, automatic load) and after the
// engine calls of every user action. A hidden window is left as it is and catches up when it
// is shown again.
#pragma once
#include <XPWidgetDefs.h>

enum class PluginWindow { ControlPanel, FlightData, MultiTrack, AirportData };

// The window's root widget; 0 until it is built.
XPWidgetID WindowRoot(PluginWindow window);

void RefreshWindows();
// The window was just shown: whatever it missed while hidden is shown now.
void RefreshShownWindow(PluginWindow window);
