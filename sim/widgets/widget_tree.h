// A read-only view of the widget tree for the driver and tests.
#pragma once
#include <XPWidgetDefs.h>
#include <string>
#include <vector>

namespace xpsim::widgets {

struct WidgetInfo {
    XPWidgetID id;
    XPWidgetID parent;
    int widgetClass;  // a standard class number, or -1 for a custom widget
    std::string descriptor;
    int left, top, right, bottom;
    bool visible;     // it and all its ancestors are shown
    bool root;
};

// Every live widget, in creation order.
std::vector<WidgetInfo> all();
// The newest visible widget whose descriptor is exactly the text, or 0.
XPWidgetID findByDescriptor(const std::string &descriptor);

// Destroys every widget as XPDestroyWidget does, messages included: the callbacks must still be
// loaded (the loader calls it after the modules stop and before they are unloaded).
void reset();

}  // namespace xpsim::widgets
