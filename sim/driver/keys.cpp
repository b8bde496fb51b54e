/*
 * Turns a character or a key name into the key code, virtual key and modifier flags of one key
 * stroke. byName tries the table of named keys first and hands a one-character name to
 * forCharacter, which works through letters, digits, space, shifted digits and punctuation in
 * turn. What neither knows comes back as an empty optional, so callers can reject a key before
 * pressing it.
 */
#include "driver/keys.h"

#include <cctype>
#include <cstring>

namespace xpsim::keys {
namespace {

// Codes such as 0xB0 don't fit a signed char and turn negative there; cast to unsigned char before
// comparing them with an int.
constexpr char vk(int code) { return static_cast<char>(code); }

struct Punctuation {
    char plain, shifted;
    int virtualKey;
};
constexpr Punctuation kPunctuation[] = {
    {'=', '+', 0xB0}, {'-', '_', 0xB1}, {']', '}', 0xB2}, {'[', '{', 0xB3}, {'\'', '"', 0xB4},
    {';', ':', 0xB5}, {'\\', '|', 0xB6}, {',', '<', 0xB7}, {'/', '?', 0xB8}, {'.', '>', 0xB9},
    {'`', '~', 0xBA},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";  // shifted 0 to 9

struct Named {
    const char *name;
    KeyStroke stroke;
};
constexpr Named kNamed[] = {
    {"return", {XPLM_KEY_RETURN, vk(XPLM_VK_RETURN), 0}},
    {"enter", {XPLM_KEY_RETURN, vk(XPLM_VK_ENTER), 0}},
    {"escape", {XPLM_KEY_ESCAPE, vk(XPLM_VK_ESCAPE), 0}},
    {"tab", {XPLM_KEY_TAB, vk(XPLM_VK_TAB), 0}},
    {"backspace", {XPLM_KEY_DELETE, vk(XPLM_VK_BACK), 0}},
    {"left", {XPLM_KEY_LEFT, vk(XPLM_VK_LEFT), 0}},
    {"right", {XPLM_KEY_RIGHT, vk(XPLM_VK_RIGHT), 0}},
    {"up", {XPLM_KEY_UP, vk(XPLM_VK_UP), 0}},
    {"down", {XPLM_KEY_DOWN, vk(XPLM_VK_DOWN), 0}},
    {"home", {0, vk(XPLM_VK_HOME), 0}},
    {"end", {0, vk(XPLM_VK_END), 0}},
    {"space", {' ', vk(XPLM_VK_SPACE), 0}},
};

}  // namespace

std::optional<KeyStroke> forCharacter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::islower(u)) return KeyStroke{c, vk(std::toupper(u)), 0};
    if (std::isupper(u)) return KeyStroke{c, vk(u), xplm_ShiftFlag};
    if (std::isdigit(u)) return KeyStroke{c, vk(u), 0};
    if (c == ' ') return KeyStroke{c, vk(XPLM_VK_SPACE), 0};
    // The position in the table is the digit: '!' is at index 1 and gives XPLM_VK_0 + 1 with
    // shift. strchr also finds the terminator, so '\0' has to be ruled out separately.
    if (const char *shiftedDigit = std::strchr(kShiftedDigits, c); shiftedDigit && c != '\0')
        return KeyStroke{c, vk(XPLM_VK_0 + static_cast<int>(shiftedDigit - kShiftedDigits)), xplm_ShiftFlag};
    for (const Punctuation &p : kPunctuation) {
        if (c == p.plain) return KeyStroke{c, vk(p.virtualKey), 0};
        if (c == p.shifted) return KeyStroke{c, vk(p.virtualKey), xplm_ShiftFlag};
    }
    return std::nullopt;
}

std::optional<KeyStroke> byName(const std::string &name) {
    for (const Named &named : kNamed)
        if (name == named.name) return named.stroke;
    if (name.size() == 1) return forCharacter(name[0]);
    return std::nullopt;
}

const char *namesForHelp() {
    return "return enter escape tab backspace left right up down home end space, or one character";
}

}  // namespace xpsim::keys
