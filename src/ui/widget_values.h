// Writing and reading the values of the plug-in's windows. A widget that is not built yet (0)
// is skipped, so the displays may be refreshed before the windows exist.
#pragma once
#include <XPWidgetDefs.h>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Numeric fields are read as at most this many characters.
inline constexpr int kNumberFieldLength = 80;

void SetWidgetText(XPWidgetID widget, const char *text);
// SetWidgetText, skipped when the widget shows the text already: most values of a display
// refreshed every tick stay as they are.
void ShowText(XPWidgetID widget, const char *text);
// ShowText of the value as "%d".
void ShowNumber(XPWidgetID widget, int32_t value);
// SetWidgetValue, skipped when the property holds the value already.
void ShowValue(XPWidgetID widget, XPWidgetPropertyID property, intptr_t value);
// The texts "%d" and "%f" give, byte for byte, cut to out_size - 1 characters; several times
// faster than formatting them with snprintf, for the displays refreshed every tick.
void FormatInteger(int32_t value, char *out, size_t out_size);
void FormatFixed(double value, char *out, size_t out_size);
// The value's bits, as std::bit_cast gives them (which the release build's GCC 10 lacks).
inline uint64_t BitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
// The value as "%d".
void SetWidgetNumber(XPWidgetID widget, int32_t value);
void SetWidgetValue(XPWidgetID widget, XPWidgetPropertyID property, intptr_t value);
// The property's value; 0 for a widget not built.
intptr_t WidgetValue(XPWidgetID widget, XPWidgetPropertyID property);
// At most out_size - 1 characters of the descriptor, always terminated; empty without a widget.
void ReadWidgetText(XPWidgetID widget, char *out, size_t out_size);
// The field's text as a decimal integer (0 without digits); fallback without a widget.
int32_t ReadFieldNumber(XPWidgetID widget, int32_t fallback);
