// Names from outside: the first 256 bytes as a set entry's track name (not necessarily
// terminated), and the whole input typed into each file dialog, key by key, as a user types
// it, then its buttons pressed: a track loaded and a segment saved under the name, a set saved,
// loaded and deleted under it.
#include <XPLMDisplay.h>
#include <XPWidgets.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_sandbox.h"
#include "host/display.h"
#include "sets/set_file.h"
#include "tracks/track_loader.h"
#include "ui/file_dialog.h"
#include "ui/file_dialog_parts.h"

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

// A dialog opened, the name typed, then the buttons pressed in turn; the clock's next frame
// carries out a close that a button asked for, and whatever stays open is closed.
using Button = XPWidgetID FileDialogWidgets::*;
void UseDialog(void (*open)(), const uint8_t *data, size_t size, std::initializer_list<Button> buttons) {
    open();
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
    selected_slot = 3;
    UseDialog(OpenLoadFileDialog, data, size, {&W::ok_button});
    selected_slot = 2;
    UseDialog(OpenSaveSegmentDialog, data, size, {&W::ok_button});
    UseDialog(OpenSaveSetDialog, data, size, {&W::ok_button});
    UseDialog(OpenLoadSetDialog, data, size, {&W::ok_button});
    UseDialog(OpenLoadSetDialog, data, size, {&W::delete_button, &W::cancel_button});
    sandbox.CheckContainment();
    return 0;
}
