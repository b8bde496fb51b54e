// Class functions of the standard widget classes.
#pragma once
#include <XPWidgetDefs.h>

namespace xpsim::widgets {

// Declares the message handlers of the widget classes, all of the shape a widget stores as its
// callback; by the widget library's convention a nonzero answer means handled, and 0 lets the
// message go on.
int mainWindowClass(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t);
int subWindowClass(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t);
int buttonClass(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t);
int textFieldClass(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t);
int scrollBarClass(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t);
int captionClass(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t);
int generalGraphicsClass(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t);
int progressClass(XPWidgetMessage, XPWidgetID, intptr_t, intptr_t);

}  // namespace xpsim::widgets
