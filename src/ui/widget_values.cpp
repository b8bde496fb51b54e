#include "ui/widget_values.h"

#include <XPWidgets.h>

#include <charconv>
#include <cmath>
#include <cstdint>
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

// Millionths in a unit, and the values whose millionths the exact arithmetic below holds.
constexpr uint64_t kMillion = 1000000;
constexpr double kLargestSmallValue = 1e15;

// "%f" of a finite value below 1e15 in size, from the exact binary value: the millionths,
// rounded half to even as printf rounds; false for other values or a text that does not fit.
bool FormatSmallFixed(double value, char *out, size_t out_size) {
    if (!(std::fabs(value) < kLargestSmallValue)) return false;
    const uint64_t bits = BitsOf(value);
    const bool negative = (bits >> 63) != 0;
    const int biased_exponent = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = -1074;  // value = mantissa * 2^exponent
    if (biased_exponent != 0) {
        mantissa |= uint64_t{1} << 52;
        exponent = biased_exponent - 1075;
    }
    unsigned __int128 millionths = static_cast<unsigned __int128>(mantissa) * kMillion;
    if (exponent >= 0) {
        millionths <<= exponent;  // below 1e21: fits
    } else if (exponent > -128) {
        const int shift = -exponent;
        const unsigned __int128 rest = millionths & ((static_cast<unsigned __int128>(1) << shift) - 1);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        millionths >>= shift;
        if (rest > half || (rest == half && (millionths & 1) != 0)) ++millionths;
    } else {
        millionths = 0;  // below half a millionth
    }
    char text[40];
    char *end = text;
    if (negative) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, static_cast<uint64_t>(millionths / kMillion)).ptr;
    *end++ = '.';
    uint64_t fraction = static_cast<uint64_t>(millionths % kMillion);
    for (int digit = 5; digit >= 0; --digit) {
        end[digit] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    end += 6;
    const auto length = static_cast<size_t>(end - text);
    if (length >= out_size) return false;
    std::memcpy(out, text, length);
    out[length] = '\0';
    return true;
}

}  // namespace

void FormatInteger(int32_t value, char *out, size_t out_size) {
    if (out_size == 0) return;
    if (!Terminate(std::to_chars(out, out + out_size - 1, value), out, out_size))
        std::snprintf(out, out_size, "%d", value);
}

void FormatFixed(double value, char *out, size_t out_size) {
    if (out_size == 0) return;
    if (FormatSmallFixed(value, out, out_size)) return;
    // Floating-point to_chars is missing from the release build's GCC 10: snprintf serves there.
#ifdef __cpp_lib_to_chars
    if (Terminate(std::to_chars(out, out + out_size - 1, value, std::chars_format::fixed, 6), out, out_size)) return;
#endif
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
