// What the windows show of the playback state.
#pragma once
#include "shell/plugin_windows.h"
#include "ui/control_panel_displays.h"

// Destroys a file dialog whose close was requested inside its own callback.
void CloseRequestedFileDialog();
