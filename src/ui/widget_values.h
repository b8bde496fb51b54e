// Writing and reading the values of the plug-in's windows. A widget that is not built yet (0)
// is skipped, so the displays may be refreshed before the windows exist.
#pragma once
#include <XPWidgetDefs.h>
#include <cstddef>
#include <cstdint>

// Numeric fields are read as at most this many characters.
inline constexpr int kNumberFieldLength = 80;

void SetWidgetText(XPWidgetID widget, const char *text);
// The value as "%d".
void SetWidgetNumber(XPWidgetID widget, int32_t value);
void SetWidgetValue(XPWidgetID widget, XPWidgetPropertyID property, intptr_t value);
// The property's value; 0 for a widget not built.
intptr_t WidgetValue(XPWidgetID widget, XPWidgetPropertyID property);
// At most out_size - 1 characters of the descriptor, always terminated; empty without a widget.
void ReadWidgetText(XPWidgetID widget, char *out, size_t out_size);
// The field's text as a decimal integer (0 without digits); fallback without a widget.
int32_t ReadFieldNumber(XPWidgetID widget, int32_t fallback);
