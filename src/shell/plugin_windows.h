// The four windows of a run: built together, shown and hidden one by one, destroyed together.
#pragma once

#include <cstdint>

#include "ui/window_refresh.h"

// The four windows exist (set by "Run" and the automatic modes, cleared by "Quit" and stop).
extern int32_t windows_built;

void SetWindowShown(PluginWindow window, bool shown);
bool IsWindowShown(PluginWindow window);
// Inverts the window's shown flag and shows or hides the window to match.
void ToggleWindow(PluginWindow window);
// Hides the control panel and the three other windows and clears their shown flags.
void HideAllPluginWindows();
// Builds the control panel, flight data window, multi-track panel and airport data window in
// that order, each at its place, after destroying the windows an earlier run left hidden.
void BuildWindows();
// Destroys every window still there, built by this run or left hidden by an earlier one.
void DestroyWindows();
