// What the windows show of a slot's loaded track, its marks and flags. The windows come later:
// until they are built every operation here does nothing and the dialog name reads empty.
#pragma once
#include <cstddef>
#include <cstdint>

// The slot's mark in and mark out in the control panel's mark fields and the slot's row.
void ShowSlotMarks(int32_t slot);
// The slot's loaded flag in the control panel's loaded check box and the slot's row.
void ShowSlotLoaded(int32_t slot);
// The control panel's progress bar at 0, and progress and loaded flag of every row of the
// multi-track page shown.
void ShowPageProgress();
// The caption of the control panel and the slot's label in the multi-track panel.
void ShowTrackCaption(int32_t slot, const char *caption);
void EnableLoadFileButton(int32_t enable);
// The file dialog's name field, at most 255 characters; empty while no dialog exists.
void ReadFileDialogName(char *out, size_t out_size);
