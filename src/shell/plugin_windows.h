// The four windows of a run, built together and destroyed together.
#pragma once

#include "ui/window_visibility.h"

// Builds the control panel, flight data window, multi-track panel and airport data window in
// that order, each at its place, after destroying the windows an earlier run left hidden; the
// menu's display toggles are enabled as their windows appear.
void BuildWindows();
// Destroys every window still there, built by this run or left hidden by an earlier one.
void DestroyWindows();
