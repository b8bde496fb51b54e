/*
 * Offers recording through a menu and three commands, whose requests to start or stop all end in
 * ToggleRecording. That function switches the session, arms the flight loop after a successful
 * start, and refreshes the menu from the shared flags, so the menu shows the real state even when
 * a start fails. BuildControls has to run before the menu can change, and DestroyControls undoes
 * its registrations and menu.
 */
#include "recorder/shell/controls.h"

#include <XPLMMenus.h>
#include <XPLMUtilities.h>

#include <cstdint>

#include "recorder/shell/callbacks.h"
#include "recorder/shell/guard.h"
#include "recorder/writer/recording_session.h"

namespace {

// The values serve as item indexes in RefreshMenu, so they have to follow the order in which
// BuildControls appends the items.
enum MenuItem { kRecordItem, kTrafficItem };

enum class Action { Toggle, Start, Stop };

struct CommandEntry {
    const char *name;
    const char *description;
    Action action;
    XPLMCommandRef ref;
};

CommandEntry commands[] = {
    {"volantra/recorder/toggle", "Start or stop recording the flight", Action::Toggle, nullptr},
    {"volantra/recorder/start", "Start recording the flight", Action::Start, nullptr},
    {"volantra/recorder/stop", "Stop recording the flight", Action::Stop, nullptr},
};

XPLMMenuID menu = nullptr;

void Perform(Action action) {
    // A start while recording, or a stop while idle, already has what it wants and does nothing.
    const bool wanted = action == Action::Toggle ? !recording : action == Action::Start;
    if (wanted != recording) ToggleRecording();
}

void *ItemReference(MenuItem item) { return reinterpret_cast<void *>(static_cast<intptr_t>(item)); }

void MenuHandler(void *, void *reference) {
    Guarded("menu", [reference] {
        if (reference == ItemReference(kRecordItem)) {
            ToggleRecording();
        } else {
            record_traffic = !record_traffic;
            RefreshMenu();
        }
    });
}

int CommandHandler(XPLMCommandRef, XPLMCommandPhase phase, void *reference) {
    // Only the begin phase counts; a held key would otherwise toggle again and again.
    if (phase == xplm_CommandBegin)
        Guarded("command", [reference] { Perform(static_cast<const CommandEntry *>(reference)->action); });
    // 0 keeps the command from going on to other handlers.
    return 0;
}

}  // namespace

void BuildControls() {
    const XPLMMenuID plugins_menu = XPLMFindPluginsMenu();
    const int item = XPLMAppendMenuItem(plugins_menu, "Volantra Recorder", nullptr, 1);
    menu = XPLMCreateMenu("Volantra Recorder", plugins_menu, item, MenuHandler, nullptr);
    XPLMAppendMenuItem(menu, "Start Recording", ItemReference(kRecordItem), 1);
    XPLMAppendMenuItem(menu, "Record Traffic Too", ItemReference(kTrafficItem), 1);
    RefreshMenu();
    for (CommandEntry &command : commands) {
        command.ref = XPLMCreateCommand(command.name, command.description);
        // The handler gets the entry's address back as its reference, so the table has to outlive
        // the registration.
        XPLMRegisterCommandHandler(command.ref, CommandHandler, 1, &command);
    }
}

void DestroyControls() {
    for (CommandEntry &command : commands) XPLMUnregisterCommandHandler(command.ref, CommandHandler, 1, &command);
    if (menu != nullptr) XPLMDestroyMenu(menu);
    menu = nullptr;
}

void RefreshMenu() {
    if (menu == nullptr) return;
    XPLMSetMenuItemName(menu, kRecordItem, recording ? "Stop Recording" : "Start Recording", 0);
    XPLMCheckMenuItem(menu, kTrafficItem, record_traffic ? xplm_Menu_Checked : xplm_Menu_Unchecked);
}

void ToggleRecording() {
    if (recording) {
        StopRecording();
    } else if (StartRecording()) {
        ArmRecordingLoop();
    }
    RefreshMenu();
}
