/*
 * Creates and destroys the one dialog window that serves loading and saving alike. An opener
 * records the mode, removes a dialog already on screen and builds a new one that lists the files
 * with the given extension. The mode later tells the shared callback what " OK" has to do. A
 * button press only leaves a value in file_dialog_close_request; CloseRequestedFileDialog destroys
 * the window afterwards, so that no widget is destroyed while its own callback is still running.
 */
#include "ui/file_dialog.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <cstring>

#include "config/messages.h"
#include "config/plugin_state.h"
#include "playback/callback_guard.h"
#include "playback/track_loader.h"
#include "ui/control_panel_displays.h"
#include "ui/file_dialog_listing.h"
#include "ui/file_dialog_parts.h"
#include "ui/message_box.h"
#include "ui/widget_makers.h"
#include "ui/widget_values.h"
#include "widgets/list_box.h"

XPWidgetID file_dialog_window = nullptr;
int32_t file_dialog_mode = 0;
int32_t file_dialog_close_request = 0;
FileDialogWidgets file_dialog_widgets;

namespace {

constexpr int kLeft = 650;
constexpr int kTop = 600;
constexpr int kWidth = 240;
constexpr int kHeight = 300;

void CreateFileDialog(const char *title, int name_field_enabled, int left, int top, int width, int height,
                      const char *extension) {
    const int right = left + width;
    const int bottom = top - height;
    XPWidgetID window = XPCreateWidget(left, top, right, bottom, 1, title, 1, nullptr, xpWidgetClass_MainWindow);
    FileDialogWidgets &w = file_dialog_widgets;
    w.list_box = CreateListBox(left + 10, top - 30, right - 10, bottom + 70, 1, "", window);
    w.name_field =
        XPCreateWidget(left + 10, bottom + 62, left + 210, bottom + 40, 1, "", 0, window, xpWidgetClass_TextField);
    XPSetWidgetProperty(w.name_field, xpProperty_TextFieldType, xpTextEntryField);
    // The field is disabled in the load dialogs, where the name comes from a pick in the list
    // instead of the keyboard.
    XPSetWidgetProperty(w.name_field, xpProperty_Enabled, name_field_enabled);
    w.ok_button = CreatePushButton(left + 10, bottom + 32, left + 60, bottom + 10, " OK", window);
    w.cancel_button = CreatePushButton(left + 70, bottom + 32, left + 120, bottom + 10, " Cancel", window);
    // Only set files can be deleted from the dialog. In a track dialog delete_button stays null,
    // which the callback has to allow for.
    if (std::strcmp(extension, kSetExtension) == 0) {
        w.delete_button = CreatePushButton(left + 130, bottom + 32, left + 210, bottom + 10, " Delete File", window);
        XPAddWidgetCallback(w.name_field, Guard<"NameFieldKeyCallback", NameFieldKeyCallback>);
    }
    XPAddWidgetCallback(window, Guard<"FileDialogCallback", FileDialogCallback>);
    file_dialog_window = window;
    ListFolderFiles(plugin_folder_path, extension);
}

void OpenFileDialog(FileDialogMode mode, const char *title, int name_field_enabled, const char *extension) {
    file_dialog_mode = mode;
    // This also clears the widget handles and a pending close request, so a press in the old
    // dialog cannot close the new one.
    DestroyFileDialog();
    CreateFileDialog(title, name_field_enabled, kLeft, kTop, kWidth, kHeight, extension);
}

}  // namespace

void EnableNameButtons(int enable) {
    SetWidgetValue(file_dialog_widgets.ok_button, xpProperty_Enabled, enable);
    SetWidgetValue(file_dialog_widgets.delete_button, xpProperty_Enabled, enable);
}

void OpenLoadFileDialog() { OpenFileDialog(kLoadTrackMode, "Load Volantra File", 0, kTrackExtension); }

void OpenLoadSetDialog() { OpenFileDialog(kLoadSetMode, "Load Set File", 0, kSetExtension); }

void OpenSaveSetDialog() { OpenFileDialog(kSaveSetMode, "Save Set File", 1, kSetExtension); }

void OpenSaveSegmentDialog() {
    // Checked before OpenFileDialog, so a refusal leaves a dialog already on screen, and its mode,
    // as they were.
    if (track_file_loaded == 0) {
        ReportNoData();
        return;
    }
    OpenFileDialog(kSaveSegmentMode, "Save Volantra Segment File", 1, kTrackExtension);
}

void DestroyFileDialog() {
    if (file_dialog_window != nullptr) XPDestroyWidget(file_dialog_window, 1);
    file_dialog_window = nullptr;
    file_dialog_widgets = FileDialogWidgets{};
    file_dialog_close_request = 0;
}

void CloseRequestedFileDialog() {
    // The work of " OK" was already done when the button was pressed, so either request needs
    // nothing more than the window's removal.
    if (file_dialog_close_request > 0) DestroyFileDialog();
}
