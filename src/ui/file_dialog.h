// The file dialog: one window that loads a track into the selected slot, saves its marked
// segment, loads a set or saves a set, listing the plug-in folder's files of its kind. At most
// one exists; " OK" and " Cancel" only request the close, which the playback clock carries out
// (CloseRequestedFileDialog).
#pragma once
#include <XPWidgetDefs.h>
#include <cstddef>
#include <cstdint>

enum FileDialogMode : int32_t {
    kLoadTrackMode = 1,
    kSaveSegmentMode = 2,
    kLoadSetMode = 3,
    kSaveSetMode = 4,
    kLoadDayMode = 5,
};

// The root widget of the dialog on screen, or 0.
extern XPWidgetID file_dialog_window;
// The mode of the dialog last opened; it stays after the dialog is gone.
extern int32_t file_dialog_mode;
// 0 none, 1 " Cancel" pressed, 2 " OK" pressed.
extern int32_t file_dialog_close_request;

// Each replaces a dialog on screen with a new one of its kind.
void OpenLoadFileDialog();
void OpenLoadSetDialog();
void OpenSaveSetDialog();
// Lists the day files; " OK" starts day traffic with the one chosen.
void OpenLoadDayDialog();
// Refuses with a message box while no track file was ever read.
void OpenSaveSegmentDialog();

// Destroys a dialog on screen at once, whatever its state ("Quit", the module's stop).
void DestroyFileDialog();
// Destroys a dialog whose close was requested inside its own callback.
void CloseRequestedFileDialog();
