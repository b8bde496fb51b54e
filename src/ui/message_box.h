// The one small window through which errors and notices reach the user. While an automatic
// mode is configured the messages go to the log instead.
#pragma once
#include <XPWidgetDefs.h>
#include <cstdint>

// The root widget of the box on screen, or 0.
extern XPWidgetID message_box_window;
// 0 waiting (or no box), 1 " Cancel" pressed, 2 " OK" pressed.
extern int32_t message_box_answer;

// Replaces any box on screen with a new one (or logs the message in the automatic modes).
void ShowMessageBox(const char *title, const char *line1, const char *line2);
// Destroys an answered box; the playback clock calls it first on every call, since the box
// cannot be destroyed inside its own widget callback.
void CloseAnsweredMessageBox();
// Destroys a box on screen at once, answered or not ("Quit", the module's stop).
void CloseMessageBox();
