// The standard widgets the windows are built of, made the same way everywhere.
#pragma once
#include <XPWidgetDefs.h>
#include <cstdint>

// A button of the given xpProperty_ButtonType (push button, little arrows).
XPWidgetID CreateButton(int left, int top, int right, int bottom, const char *caption, int type, XPWidgetID window);
XPWidgetID CreatePushButton(int left, int top, int right, int bottom, const char *caption, XPWidgetID window);
// An empty-captioned check box in the given state.
XPWidgetID CreateCheckBox(int left, int top, int right, int bottom, int32_t state, XPWidgetID window);
// The data windows: a main window with a sub-window inside its frame, and one row a value,
// row n a caption (from the left + 20 to label_right) beside a text field (field_left to
// field_right), both counted from the window's left.
XPWidgetID CreateDataWindow(int left, int top, int width, int height, const char *title);
XPWidgetID CreateDataRow(XPWidgetID window, int left, int top, int row, int label_right, int field_left,
                         int field_right, const char *label);
