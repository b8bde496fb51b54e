#include "ui/widget_values.h"

#include <XPWidgets.h>

#include <cstdio>

#include "config/number_text.h"

void SetWidgetText(XPWidgetID widget, const char *text) {
    if (widget != nullptr) XPSetWidgetDescriptor(widget, text);
}

void SetWidgetNumber(XPWidgetID widget, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetWidgetText(widget, text);
}

void SetWidgetValue(XPWidgetID widget, XPWidgetPropertyID property, intptr_t value) {
    if (widget != nullptr) XPSetWidgetProperty(widget, property, value);
}

intptr_t WidgetValue(XPWidgetID widget, XPWidgetPropertyID property) {
    return widget != nullptr ? XPGetWidgetProperty(widget, property, nullptr) : 0;
}

void ReadWidgetText(XPWidgetID widget, char *out, size_t out_size) {
    if (out_size == 0) return;
    out[0] = '\0';
    if (widget == nullptr) return;
    // The copy is not terminated when the text fills the buffer.
    XPGetWidgetDescriptor(widget, out, static_cast<int>(out_size - 1));
    out[out_size - 1] = '\0';
}

int32_t ReadFieldNumber(XPWidgetID widget, int32_t fallback) {
    if (widget == nullptr) return fallback;
    char text[kNumberFieldLength + 1];
    ReadWidgetText(widget, text, sizeof text);
    return TextToInt(text);
}
