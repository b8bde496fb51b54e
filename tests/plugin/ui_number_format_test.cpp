// The displays' fast number texts are the ones "%d" and "%f" give, byte for byte.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "ui/widget_values.h"

namespace {

TEST(NumberFormatTest, FixedTextIsWhatPrintfGives) {
    // The values near 5e-7 lie on either side of the step from 0.000000 to 0.000001. Among the
    // halves, 0.0078125 becomes 0.007812 and 0.0234375 becomes 0.023438, each going to the even
    // digit.
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.1f, 1e-7, 5e-7, 4.999999e-7, 5.000001e-7, 2.5e-6, 1.0000005,
                             -122.4, 37.6, 1003.2100005, 123456.789, 1e15, 1e17, 1e300, -1e300, DBL_MAX, DBL_MIN,
                             DBL_TRUE_MIN, INFINITY, -INFINITY, NAN, -NAN, 328.0 / 3.28, 0.04f * 71,
                             // Exact halves of a millionth, which printf rounds to even.
                             0.0078125, 0.0234375, -0.0078125, 1.0000005, 999999999999999.9, 9.5367431640625e-7,
                             -1e-9, 4503599627370495.5};
    for (const double value : values) {
        // Short sizes must cut the text as snprintf does: in 12 bytes 123456.789 becomes
        // "123456.7890", and size 1 leaves just the terminator.
        for (const size_t size : {80, 12, 2, 1}) {
            char expected[400] = "";
            // The question mark makes a function that writes nothing fail even at size 1.
            char actual[400] = "?";
            std::snprintf(expected, size, "%f", value);
            FormatFixed(value, actual, size);
            EXPECT_STREQ(actual, expected) << value << " in " << size;
        }
    }
}

TEST(NumberFormatTest, FixedTextOfManyValuesIsWhatPrintfGives) {
    // Values of every size a track holds and beyond, from a fixed seed.
    std::mt19937_64 random(20261225);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 52);
    for (int i = 0; i < 200000; ++i) {
        // Magnitudes stay below 2^52, so the full text fits into 80 bytes. At the small end, near
        // 2^-30, the text is all zeros.
        const double value = std::ldexp(mantissa(random), exponent(random));
        char expected[80];
        char actual[80];
        std::snprintf(expected, sizeof expected, "%f", value);
        FormatFixed(value, actual, sizeof actual);
        // Stops at the first mismatch and prints the value in hexadecimal, which shows it without
        // rounding.
        ASSERT_STREQ(actual, expected) << std::hexfloat << value;
    }
}

TEST(NumberFormatTest, IntegerTextIsWhatPrintfGives) {
    // INT_MIN has no positive counterpart in 32 bits, so its digits cannot come from plain
    // negation. Size 4 cuts it to "-21".
    for (const int32_t value : {0, 7, -7, 100, INT_MAX, INT_MIN}) {
        for (const size_t size : {16, 4, 1}) {
            char expected[32] = "";
            char actual[32] = "?";
            std::snprintf(expected, size, "%d", value);
            FormatInteger(value, actual, size);
            EXPECT_STREQ(actual, expected) << value << " in " << size;
        }
    }
}

}  // namespace
