// What the file dialog's list, buttons and name field do.
#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <cstdio>
#include <cstring>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/messages.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "platform/files.h"
#include "playback/frame.h"
#include "playback/playback_clock.h"
#include "playback/segments.h"
#include "playback/slot_actions.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "sets/airports.h"
#include "sets/set_file.h"
#include "ui/control_panel.h"
#include "ui/control_panel_actions.h"
#include "ui/control_panel_displays.h"
#include "ui/file_dialog.h"
#include "ui/file_dialog_listing.h"
#include "ui/file_dialog_names.h"
#include "ui/message_box.h"
#include "ui/multi_track_panel.h"
#include "ui/widget_values.h"
#include "ui/window_refresh.h"
#include "widgets/list_box.h"

namespace {

// Both values must stay above 0, which means that no close is pending.
constexpr int32_t kCloseCancel = 1;
constexpr int32_t kCloseOk = 2;

// The picked item is read as the list box's own text and copied into the name field, so a picked
// name and a typed one end up in the same place.
void ShowPickedName() {
    char text[kDialogNameSize];
    ReadWidgetText(file_dialog_widgets.list_box, text, sizeof text);
    XPSetWidgetDescriptor(file_dialog_widgets.name_field, text);
    EnableNameButtons(text[0] != '\0' ? 1 : 0);
    LogAtLevel("Listbox Selection :-", 2);
    LogAtLevel(text, 2);
}

// With all slots selected there is no slot to load into: nothing is cleared or loaded.
bool LoadTrack(int32_t slot) {
    char name[kDialogNameSize];
    if (!ReadAcceptedName(name, kMaxTrackNameLength)) return false;
    // True still closes the dialog; false is kept for a refused name, which the user can correct.
    if (slot < 1 || slot >= slot_count) return true;
    if (LoadChosenTrack(name, slot)) LogAtLevel("Load File Mode", 2);
    RefreshWindows();
    return true;
}

// The typed name, completed by the extension, as a path in the plug-in folder of a name at
// most max_length long; false when refused.
bool ReadSavePath(const char *extension, size_t max_length, char (&path)[kDialogPathSize]) {
    char name[kDialogNameSize];
    // The typed name is accepted first and completed afterwards; max_length is then applied to the
    // completed name, so the extension counts towards it.
    if (!ReadAcceptedName(name, kDialogNameLength)) return false;
    char completed[kCompletedNameSize];
    CompleteExtension(name, extension, completed);
    return AcceptedFolderPath(completed, max_length, path);
}

bool SaveSegment(int32_t slot) {
    char path[kDialogPathSize];
    if (!ReadSavePath(kTrackExtension, kMaxTrackNameLength, path)) return false;
    SaveSegmentFile(path, slot);
    LogAtLevel("Save Segment Mode", 2);
    return true;
}

bool LoadSet() {
    char name[kDialogNameSize];
    char path[kDialogPathSize];
    // Both checks come before ClearAllSlots, so a refused name leaves the loaded tracks untouched.
    if (!ReadAcceptedName(name, kDialogNameLength) || !AcceptedFolderPath(name, kDialogNameLength, path))
        return false;
    // The slots are cleared before the file is read, so nothing of the previous set is mixed into
    // the new one, and a set that does not load leaves them cleared.
    ClearAllSlots();
    TakeAirportOfSet(name);
    if (LoadSetFile(path) == 1) {
        LogFormatted(3, "Load Set File :: File Loaded :- %s", path);
        ApplySetTable(SetCaller::LoadSetFile);
    }
    // This runs whether or not the file loaded, because the slots were cleared in both cases: slot
    // 0 is selected, the multi-track panel returns to page 0 and the displays follow.
    Select(0);
    multi_track_page = 0;
    RefreshWindows();
    ShowSelectedSlot();
    ShowMonitoredTrack();
    RefreshPanels();
    LogAtLevel("Load Set Mode", 2);
    return true;
}

bool SaveSet() {
    char path[kDialogPathSize];
    if (!ReadSavePath(kSetExtension, kDialogNameLength, path)) return false;
    SaveSetFile(path);
    LogAtLevel("Save Set Mode", 2);
    BuildAirportFilterList(plugin_folder_path);
    // The folder may now hold a set file it did not have before, so the airport filter list is
    // built from it again.
    return true;
}

// Empties the control panel's caption only if it is exactly this name, letter case included, so
// the caption of another track or set survives.
void EmptyFileCaptionShowing(const char *name) {
    char text[kDialogNameSize];
    ReadWidgetText(control_panel[kFileCaption], text, sizeof text);
    if (std::strcmp(text, name) == 0) SetWidgetText(control_panel[kFileCaption], "");
}

// A refused name leaves the dialog open, so that the user can correct it.
void PressOk() {
    bool accepted = false;
    switch (file_dialog_mode) {
        // The slot is read when " OK" is pressed, not when the dialog opened, so a selection
        // changed in between is the one that counts.
        case kLoadTrackMode: accepted = LoadTrack(selected_slot); break;
        case kSaveSegmentMode: accepted = SaveSegment(selected_slot); break;
        case kLoadSetMode: accepted = LoadSet(); break;
        case kSaveSetMode: accepted = SaveSet(); break;
        default: break;
    }
    if (accepted) file_dialog_close_request = kCloseOk;
}

void DeleteSetFile() {
    char typed[kDialogNameSize];
    if (!ReadAcceptedName(typed, kDialogNameLength)) return;
    // Tested on the typed text, because once the extension is added an empty name could no longer
    // be told from a real one.
    if (typed[0] == '\0') {
        ReportMessage(kErrorTitle, "Unable to delete Data File.", "Please select a File Name");
        return;
    }
    char completed[kCompletedNameSize];
    CompleteExtension(typed, kSetExtension, completed);
    char path[kDialogPathSize];
    if (!AcceptedFolderPath(completed, kDialogNameLength, path)) return;
    // The file test comes first, so a folder with that name is not handed to RemoveFile. Either
    // failure leaves the name in the field and the list as it was.
    if (!IsRegularFile(path) || !RemoveFile(path)) {
        LogFormatted(2, "Problem deleting :- %s", typed);
        ReportMessage(kErrorTitle, "Unable to delete Set File.", "File may be in use.");
        return;
    }
    XPSetWidgetDescriptor(file_dialog_widgets.name_field, "");
    // The field was emptied by code and not by a key, so NameFieldKeyCallback does not run and the
    // buttons have to be disabled here.
    EnableNameButtons(0);
    EmptyFileCaptionShowing(typed);
    LogFormatted(2, "%s deleted", typed);
    // The list is emptied and then filled from the folder again, so that the deleted file drops
    // out of it.
    XPSetWidgetProperty(file_dialog_widgets.list_box, ListBoxRemoveAll, 1);
    ListFolderFiles(plugin_folder_path, kSetExtension);
}

}  // namespace

int FileDialogCallback(XPWidgetMessage message, XPWidgetID, intptr_t param1, intptr_t) {
    const auto widget = reinterpret_cast<XPWidgetID>(param1);
    const FileDialogWidgets &w = file_dialog_widgets;
    if (message == ListBoxItemPicked && widget == w.list_box) {
        ShowPickedName();
        return 1;
    }
    // The null test matters: delete_button is null in a track dialog, so a message with a null
    // widget would otherwise match it and reach DeleteSetFile.
    if (message != xpMsg_PushButtonPressed || widget == nullptr) return 0;
    if (widget == w.ok_button) {
        PressOk();
        return 1;
    }
    if (widget == w.cancel_button) {
        file_dialog_close_request = kCloseCancel;
        return 1;
    }
    if (widget == w.delete_button) {
        DeleteSetFile();
        return 1;
    }
    return 0;
}

int NameFieldKeyCallback(XPWidgetMessage message, XPWidgetID, intptr_t param1, intptr_t) {
    if (message != xpMsg_KeyPress) return 0;
    const auto *key = reinterpret_cast<const XPKeyState_t *>(param1);
    // Only the release of a key is handled. The press returns 0 and goes on to the text field,
    // which inserts the character, so the text read on release is already up to date.
    if ((key->flags & xplm_UpFlag) == 0) return 0;
    char text[kDialogNameSize];
    ReadWidgetText(file_dialog_widgets.name_field, text, sizeof text);
    EnableNameButtons(text[0] != '\0' ? 1 : 0);
    return 1;
}
