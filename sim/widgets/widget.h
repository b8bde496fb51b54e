// The widget record and the core operations the standard classes and utilities share.
#pragma once
#include <XPWidgets.h>

#include <map>
#include <string>
#include <vector>

namespace xpsim::widgets {

struct Widget {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool visible = false;
    bool root = false;
    int widgetClass = -1;  // standard class number, -1 for a custom widget
    std::string descriptor;
    Widget *parent = nullptr;
    std::vector<Widget *> children;         // last = front-most
    std::vector<XPWidgetFunc_t> callbacks;  // newest first, the class function last
    std::map<XPWidgetPropertyID, intptr_t> properties;
    XPLMWindowID window = nullptr;          // roots only
    Widget *mouseCapture = nullptr;         // roots only: the widget that took the press
    int exposed[4] = {};                    // exposed box at the last paint
    bool painted = false;
};

// The live widget behind an id, or null for a stale or foreign id.
Widget *lookup(XPWidgetID id);
// Every live widget in creation order.
const std::vector<Widget *> &liveWidgets();
// Destroys every widget with its messages, frees it and forgets focus.
void destroyAll();

intptr_t property(XPWidgetID id, XPWidgetPropertyID property);

// Vertical position of one line of basic-font text centred between bottom and top.
int centredTextY(int bottom, int top);

}  // namespace xpsim::widgets
