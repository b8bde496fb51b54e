/*
 * Reads widget descriptors into a bounded buffer, counts the characters that fit a width and
 * splits item lists at semicolons.
 */
#include "widgets/widget_text.h"

#include <XPWidgets.h>
#include <cstring>

int ReadDescriptor(XPWidgetID widget, char (&text)[kWidgetTextSize]) {
    const int full = XPGetWidgetDescriptor(widget, text, kWidgetTextSize - 1);
    // Held between 0 and 4095, so that the terminator below stays inside the buffer.
    const int copied = full < 0 ? 0 : (full < kWidgetTextSize - 1 ? full : kWidgetTextSize - 1);
    text[copied] = '\0';
    return copied;
}

int CharactersThatFit(int width, int char_width) {
    if (char_width == 0) return kWidgetTextSize - 1;
    return width / char_width < 0 ? 0 : width / char_width;
}

std::vector<std::string> SplitItemList(const char *text) {
    std::vector<std::string> items;
    const char *rest = text;
    // For "a;b;" the loop ends after b, with rest on the terminator.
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
