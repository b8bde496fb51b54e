/*
 * Wraps XPCreateWidget so that windows share the same buttons, frames and rows. Everything is
 * created visible, and the pieces hang under the window passed in, so destroying that window with
 * its children removes them. Positions are absolute with y growing upwards, which is why heights
 * are subtracted.
 */
#include "ui/widget_makers.h"

#include <XPStandardWidgets.h>
#include <XPWidgets.h>


XPWidgetID CreateButton(int left, int top, int right, int bottom, const char *caption, int type, XPWidgetID window) {
    XPWidgetID button = XPCreateWidget(left, top, right, bottom, 1, caption, 0, window, xpWidgetClass_Button);
    XPSetWidgetProperty(button, xpProperty_ButtonType, type);
    return button;
}

XPWidgetID CreatePushButton(int left, int top, int right, int bottom, const char *caption, XPWidgetID window) {
    return CreateButton(left, top, right, bottom, caption, xpPushButton, window);
}

// In the widget library a check box is a radio-style button whose behavior property makes it
// toggle; the type alone sets only its look.
XPWidgetID CreateCheckBox(int left, int top, int right, int bottom, int32_t state, XPWidgetID window) {
    XPWidgetID box = CreateButton(left, top, right, bottom, "", xpRadioButton, window);
    XPSetWidgetProperty(box, xpProperty_ButtonBehavior, xpButtonBehaviorCheckBox);
    XPSetWidgetProperty(box, xpProperty_ButtonState, state);
    return box;
}

XPWidgetID CreateDataWindow(int left, int top, int width, int height, const char *title) {
    XPWidgetID window =
        XPCreateWidget(left, top, left + width, top - height, 1, title, 1, nullptr, xpWidgetClass_MainWindow);
    XPWidgetID frame =
        XPCreateWidget(left + 10, top - 30, left + width - 10, top - height + 10, 1, "", 0, window, xpWidgetClass_SubWindow);
    XPSetWidgetProperty(frame, xpProperty_SubWindowType, xpSubWindowStyle_SubWindow);
    return window;
}

// Pass the left and top given to CreateDataWindow. Rows step down by 15, so row 2 starts at top -
// 70. Only the field is returned, as the caption is not changed later.
XPWidgetID CreateDataRow(XPWidgetID window, int left, int top, int row, int label_right, int field_left,
                         int field_right, const char *label) {
    const int y = top - 40 - 15 * row;
    XPCreateWidget(left + 20, y, left + label_right, y - 22, 1, label, 0, window, xpWidgetClass_Caption);
    XPWidgetID field = XPCreateWidget(left + field_left, y, left + field_right, y - 22, 1, "", 0, window,
                                      xpWidgetClass_TextField);
    XPSetWidgetProperty(field, xpProperty_TextFieldType, xpTextEntryField);
    return field;
}
