// The standard widgets the windows are built of, made the same way everywhere.
#pragma once
#include <XPWidgetDefs.h>
#include <cstdint>

// A button of the given xpProperty_ButtonType (push button, little arrows).
XPWidgetID CreateButton(int left, int top, int right, int bottom, const char *caption, int type, XPWidgetID window);
XPWidgetID CreatePushButton(int left, int top, int right, int bottom, const char *caption, XPWidgetID window);
// An empty-captioned check box in the given state.
XPWidgetID CreateCheckBox(int left, int top, int right, int bottom, int32_t state, XPWidgetID window);
