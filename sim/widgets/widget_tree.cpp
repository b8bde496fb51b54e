/*
 * Lists the live widgets as copied records, finds one by its text, and clears them all on reset.
 */
#include "widgets/widget_tree.h"

#include <XPWidgets.h>

#include "widgets/widget.h"

namespace xpsim::widgets {

std::vector<WidgetInfo> all() {
    std::vector<WidgetInfo> out;
    // XPIsWidgetVisible also takes hidden parents into account, which the widget's own flag does
    // not.
    for (const Widget *w : liveWidgets())
        out.push_back({const_cast<Widget *>(w), w->parent, w->widgetClass, w->descriptor, w->left,
                       w->top, w->right, w->bottom,
                       XPIsWidgetVisible(const_cast<Widget *>(w)) != 0, w->root});
    return out;
}

XPWidgetID findByDescriptor(const std::string &descriptor) {
    const auto &widgets = liveWidgets();
    // Walks creation order backwards, so the newest visible match wins.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if ((*it)->descriptor == descriptor && XPIsWidgetVisible(*it)) return *it;
    return nullptr;
}

void reset() { destroyAll(); }

}  // namespace xpsim::widgets
