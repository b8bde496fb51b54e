/*
 * Converts by scanning up to the first unfit character and keeping what was read: "12ab" gives 12.
 */
#include "config/number_text.h"

#include <cctype>
#include <cstdlib>
#include <limits>

int32_t TextToInt(const char *text) {
    const char *c = text;
    while (std::isspace(static_cast<unsigned char>(*c))) ++c;
    bool negative = false;
    if (*c == '+' || *c == '-') negative = *c++ == '-';
    // Accumulate towards the sign's end so that the most negative value is reachable.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        const int digit = *c - '0';
        value = negative ? value * 10 - digit : value * 10 + digit;
        // Checking after each digit keeps value small enough for 64 bits however long the text is:
        // "2147483648" stops here with 2147483647.
        if (value > kMax) return static_cast<int32_t>(kMax);
        if (value < kMin) return static_cast<int32_t>(kMin);
    }
    return static_cast<int32_t>(value);
}

float TextToFloat(const char *text) {
    return std::strtof(text, nullptr);
}

int32_t Negated(int32_t amount) {
    // Plain negation of the minimum would overflow, which is undefined behaviour in C++.
    return amount == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -amount;
}
