// The key code, virtual key and flags the simulator gives for a typed character or a named key
// (a US keyboard layout).
#pragma once
#include <XPLMDefs.h>
#include <optional>
#include <string>

namespace xpsim::keys {

struct KeyStroke {
    char key;
    char virtualKey;
    XPLMKeyFlags flags;  // modifiers only; the driver adds the down and up flags
};

std::optional<KeyStroke> forCharacter(char c);
// "return", "enter", "escape", "tab", "backspace", "left", "right", "up", "down",
// "home", "end", "space", or one character.
std::optional<KeyStroke> byName(const std::string &name);
// The names byName knows, for help texts.
const char *namesForHelp();

}  // namespace xpsim::keys
