/*
 * Builds a small window with two text lines and two buttons, and keeps its handle and answer in
 * globals that other code polls. ShowMessageBox clears the old box, then either logs the text or
 * builds a new box. A button press only stores the answer; CloseAnsweredMessageBox later destroys
 * the window and resets the state.
 */
#include "ui/message_box.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include "config/messages.h"
#include "config/settings.h"
#include "playback/callback_guard.h"
#include "ui/widget_makers.h"

XPWidgetID message_box_window = nullptr;
int32_t message_box_answer = 0;

namespace {

constexpr int32_t kAnswerCancel = 1;
constexpr int32_t kAnswerOk = 2;

XPWidgetID ok_button = nullptr;
XPWidgetID cancel_button = nullptr;

// Only records the answer: the box is destroyed by the next close step, outside this callback.
int MessageBoxCallback(XPWidgetMessage message, XPWidgetID, intptr_t param1, intptr_t) {
    if (message != xpMsg_PushButtonPressed) return 0;
    // The callback sits on the root window, and param1 names the child button that was pressed.
    const auto pressed = reinterpret_cast<XPWidgetID>(param1);
    if (pressed == ok_button) {
        message_box_answer = kAnswerOk;
        return 1;
    }
    if (pressed == cancel_button) {
        message_box_answer = kAnswerCancel;
        return 1;
    }
    return 0;
}

void BuildMessageBox(const char *title, const char *line1, const char *line2) {
    message_box_answer = 0;
    XPWidgetID window = XPCreateWidget(300, 550, 550, 450, 1, title, 1, nullptr, xpWidgetClass_MainWindow);
    XPCreateWidget(320, 530, 420, 508, 1, line1, 0, window, xpWidgetClass_Caption);
    XPCreateWidget(320, 510, 420, 488, 1, line2, 0, window, xpWidgetClass_Caption);
    ok_button = CreatePushButton(320, 480, 360, 458, " OK", window);
    cancel_button = CreatePushButton(370, 480, 410, 458, " Cancel", window);
    XPAddWidgetCallback(window, Guard<"MessageBoxCallback", MessageBoxCallback>);
    // Published last, once the buttons and the callback are in place.
    message_box_window = window;
}

}  // namespace

void CloseMessageBox() {
    // The 1 destroys the child widgets too, so the button handles are dead afterwards and are
    // cleared below.
    if (message_box_window != nullptr) XPDestroyWidget(message_box_window, 1);
    message_box_window = nullptr;
    ok_button = nullptr;
    cancel_button = nullptr;
    message_box_answer = 0;
}

void ShowMessageBox(const char *title, const char *line1, const char *line2) {
    // Comes before the settings check, so an older box disappears even when the new message is
    // only logged.
    CloseMessageBox();
    // Unattended runs must never leave a window waiting for the user.
    if (settings.AutoLoadSet != 0 || settings.AutoStart != 0 || settings.AutoLoadDay != 0) {
        LogMessage(title, line1, line2);
        return;
    }
    BuildMessageBox(title, line1, line2);
}

void CloseAnsweredMessageBox() {
    if (message_box_answer > 0) CloseMessageBox();
}
