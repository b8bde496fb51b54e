// Commands: named actions that keys, joystick buttons and plug-ins trigger.
#pragma once
#include <string>

namespace xpsim::commands {

// A key or button press bound to the command: begin, then end; false for an unknown name.
bool invoke(const std::string &name);
void reset();  // no commands, no handlers

}  // namespace xpsim::commands
