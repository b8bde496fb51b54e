// Lenient conversion of typed or configured numbers: leading blanks allowed, text after the
// number ignored, 0 when there is no number.
#pragma once
#include <cstdint>

// Decimal integer; values beyond the 32-bit range saturate at its ends.
int32_t TextToInt(const char *text);
// Decimal floating-point number in single precision; too large a value gives an infinity.
float TextToFloat(const char *text);
// The amount with its sign turned; the lowest 32-bit value, which has no negative, gives the highest.
int32_t Negated(int32_t amount);
