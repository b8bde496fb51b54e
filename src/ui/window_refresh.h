// Brings the windows up to date with what the engine did since the last refresh. Called once
// after every engine pass (clock tick, extrapolation pass, automatic load) and after the
// engine calls of every user action. A hidden window is left as it is and catches up when it
// is shown again.
#pragma once

#include "ui/window_visibility.h"

void RefreshWindows();
// The window was just shown: whatever it missed while hidden is shown now.
void RefreshShownWindow(PluginWindow window);
