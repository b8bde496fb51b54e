#include "widgets/text.h"

#include <XPLMGraphics.h>
#include <XPWidgets.h>

#include "host/font_metrics.h"

namespace xpsim::widgets {

std::string descriptorOf(XPWidgetID w) {
    const int length = XPGetWidgetDescriptor(w, nullptr, 0);
    std::string text(static_cast<size_t>(length), '\0');
    if (length > 0) XPGetWidgetDescriptor(w, text.data(), length);
    return text;
}

void drawText(float colour[3], int x, int y, const std::string &text) {
    if (!text.empty()) XPLMDrawString(colour, x, y, text.c_str(), nullptr, xplmFont_Basic);
}

int textWidth(const std::string &text) { return static_cast<int>(text.size()) * fonts::kCharWidth; }

}  // namespace xpsim::widgets
