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

XPWidgetID CreateCheckBox(int left, int top, int right, int bottom, int32_t state, XPWidgetID window) {
    XPWidgetID box = CreateButton(left, top, right, bottom, "", xpRadioButton, window);
    XPSetWidgetProperty(box, xpProperty_ButtonBehavior, xpButtonBehaviorCheckBox);
    XPSetWidgetProperty(box, xpProperty_ButtonState, state);
    return box;
}
