/*
 * Looks up a widget's text by id, and draws or measures one line of it at a fixed width per
 * character.
 */
#include "widgets/text.h"

#include <XPLMGraphics.h>
#include <XPWidgets.h>

#include "font/font_metrics.h"
#include "widgets/widget.h"

namespace xpsim::widgets {

const std::string &descriptorOf(XPWidgetID id) {
    // Static, so the reference returned for a stale id stays valid.
    static const std::string kNoText;
    const Widget *w = lookup(id);
    return w ? w->descriptor : kNoText;
}

void drawText(float colour[3], int x, int y, const std::string &text) {
    if (!text.empty()) XPLMDrawString(colour, x, y, text.c_str(), nullptr, xplmFont_Basic);
}

int textWidth(const std::string &text) { return static_cast<int>(text.size()) * fonts::kCharWidth; }

}  // namespace xpsim::widgets
