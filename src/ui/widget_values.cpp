#include "ui/widget_values.h"

#include <XPWidgets.h>

#include <charconv>
#include <cstdio>
#include <cstring>

#include "config/number_text.h"

void SetWidgetText(XPWidgetID widget, const char *text) {
    if (widget != nullptr) XPSetWidgetDescriptor(widget, text);
}

namespace {

// Texts compared by ShowText; a longer one is always written.
constexpr int kShownTextSize = 128;

// The characters written by to_chars, terminated; false when they did not fit.
bool Terminate(std::to_chars_result result, char *out, size_t out_size) {
    if (result.ec != std::errc{}) return false;
    *result.ptr = '\0';
    return static_cast<size_t>(result.ptr - out) < out_size;
}

}  // namespace

void FormatInteger(int32_t value, char *out, size_t out_size) {
    if (out_size == 0) return;
    if (!Terminate(std::to_chars(out, out + out_size - 1, value), out, out_size))
        std::snprintf(out, out_size, "%d", value);
}

void FormatFixed(double value, char *out, size_t out_size) {
    if (out_size == 0) return;
    if (!Terminate(std::to_chars(out, out + out_size - 1, value, std::chars_format::fixed, 6), out, out_size))
        std::snprintf(out, out_size, "%f", value);
}

void ShowText(XPWidgetID widget, const char *text) {
    if (widget == nullptr) return;
    char shown[kShownTextSize];
    const int length = XPGetWidgetDescriptor(widget, shown, sizeof shown - 1);
    if (length >= 0 && length < kShownTextSize - 1) {
        shown[length] = '\0';
        if (std::strcmp(shown, text) == 0) return;
    }
    XPSetWidgetDescriptor(widget, text);
}

void ShowNumber(XPWidgetID widget, int32_t value) {
    char text[16];
    FormatInteger(value, text, sizeof text);
    ShowText(widget, text);
}

void ShowValue(XPWidgetID widget, XPWidgetPropertyID property, intptr_t value) {
    if (widget != nullptr && XPGetWidgetProperty(widget, property, nullptr) != value)
        XPSetWidgetProperty(widget, property, value);
}

void SetWidgetNumber(XPWidgetID widget, int32_t value) {
    char text[16];
    FormatInteger(value, text, sizeof text);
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
