// Names from outside: the first 256 bytes as a set entry's track name (not necessarily
// terminated), and the whole input typed into each file dialog, key by key, as a user types
// it: each dialog opened by its button of the control panel, with the slot chosen in its popup,
// then its own buttons pressed: a track loaded and a segment saved under the name, a set
// saved, loaded and deleted under it.
#include <XPLMDisplay.h>
#include <XPWidgets.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_sandbox.h"
#include "host/display.h"
#include "playback/track_loader.h"
#include "sets/set_file.h"
#include "ui/control_panel.h"
#include "ui/file_dialog.h"
#include "ui/file_dialog_parts.h"
#include "widgets/popup_button.h"

namespace {

// Each byte as a key pressed and released in the focused name field; the field takes what it
// takes of it (characters, deletions, caret moves), and the release tells the dialog.
void TypeIntoNameField(const uint8_t *data, size_t size) {
    XPSetKeyboardFocus(file_dialog_widgets.name_field);
    for (size_t i = 0; i < size; ++i) {
        const char key = static_cast<char>(data[i]);
        xpsim::display::keyEvent(key, xplm_DownFlag, key);
        xpsim::display::keyEvent(key, xplm_UpFlag, key);
    }
}

// The slot chosen in the control panel's popup, as a user picks it.
void ChooseSlot(int32_t slot) {
    XPWidgetID popup = control_panel[kSlotSelector];
    XPSetWidgetProperty(popup, PopupSelection, slot);
    XPSendMessageToWidget(popup, PopupItemChosen, xpMode_UpChain, reinterpret_cast<intptr_t>(popup), slot);
}

// A dialog opened by its button, the name typed, then the dialog's buttons pressed in turn;
// the clock's next frame carries out a close that a button asked for, and whatever stays open
// is closed.
using Button = XPWidgetID FileDialogWidgets::*;
void UseDialog(ControlPanelWidget opener, const uint8_t *data, size_t size, std::initializer_list<Button> buttons) {
    fuzz::Press(control_panel[opener]);
    if (file_dialog_window == nullptr) return;
    TypeIntoNameField(data, size);
    for (Button button : buttons) {
        if (file_dialog_window == nullptr) break;
        fuzz::Press(file_dialog_widgets.*button);
        test_support::RunFrame();
    }
    DestroyFileDialog();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The user's aircraft and the three slots used here.
    static fuzz::Sandbox &sandbox = fuzz::StartPlugin(4, true);
    sandbox.ClearPluginFolder({"Volantra.ini"});
    StartLog();
    test_support::ClearTrackTable();
    test_support::WriteTrackFile(sandbox.pluginFolder() / "seed.vld", 3, test_support::NumberedRecords(6));
    {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        LoadTrackIntoSlot("seed.vld", 2);
        SetEntry &entry = set_table[1];
        entry.in_use = 1;
        std::memcpy(entry.track_name, data, std::min(size, sizeof entry.track_name));
        ApplySetTable(SetCaller::AutoLoad);
    }

    using W = FileDialogWidgets;
    // The load goes to slot 3; the segment is cut from the seed in slot 2.
    ChooseSlot(3);
    UseDialog(kLoadFileButton, data, size, {&W::ok_button});
    ChooseSlot(2);
    UseDialog(kSaveSegmentButton, data, size, {&W::ok_button});
    UseDialog(kSaveSetButton, data, size, {&W::ok_button});
    UseDialog(kLoadSetButton, data, size, {&W::ok_button});
    UseDialog(kLoadSetButton, data, size, {&W::delete_button, &W::cancel_button});
    sandbox.CheckContainment();
    return 0;
}
