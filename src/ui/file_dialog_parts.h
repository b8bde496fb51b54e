// What the pieces of the file dialog share: the widgets of the dialog on screen and the sizes
// of the texts read from them.
#pragma once
#include <XPWidgetDefs.h>

// Names are read with at most this many characters, into texts of one byte more.
inline constexpr int kDialogNameLength = 255;
inline constexpr int kDialogNameSize = kDialogNameLength + 1;
inline constexpr int kDialogPathSize = 512;

inline constexpr const char *kTrackExtension = ".vld";
inline constexpr const char *kSetExtension = ".vls";

// All 0 while no dialog exists; delete_button stays 0 in the track dialogs.
struct FileDialogWidgets {
    XPWidgetID list_box = nullptr;
    XPWidgetID name_field = nullptr;
    XPWidgetID ok_button = nullptr;
    XPWidgetID cancel_button = nullptr;
    XPWidgetID delete_button = nullptr;
};
extern FileDialogWidgets file_dialog_widgets;

// " OK" and, where the dialog has it, " Delete File".
void EnableNameButtons(int enable);

int FileDialogCallback(XPWidgetMessage message, XPWidgetID widget, intptr_t param1, intptr_t param2);
int NameFieldKeyCallback(XPWidgetMessage message, XPWidgetID widget, intptr_t param1, intptr_t param2);
