#include "widgets/widget_text.h"

#include <XPWidgets.h>
#include <cstring>

int ReadDescriptor(XPWidgetID widget, char (&text)[kWidgetTextSize]) {
    const int full = XPGetWidgetDescriptor(widget, text, kWidgetTextSize - 1);
    const int copied = full < 0 ? 0 : (full < kWidgetTextSize - 1 ? full : kWidgetTextSize - 1);
    text[copied] = '\0';
    return copied;
}

std::vector<std::string> SplitItemList(const char *text) {
    std::vector<std::string> items;
    const char *rest = text;
    while (*rest != '\0') {
        const char *end = std::strchr(rest, ';');
        if (!end) {
            items.emplace_back(rest);
            break;
        }
        items.emplace_back(rest, end);
        rest = end + 1;
    }
    return items;
}
