// What the windows show of a slot's loaded track, its marks and flags.
#pragma once
#include <cstddef>

#include "ui/control_panel_displays.h"

// The file dialog's name field, at most 255 characters; empty while no dialog exists.
void ReadFileDialogName(char *out, size_t out_size);
