// The TCAS target arrays: the user's aircraft and the other traffic as the simulator
// publishes it for traffic displays and plug-ins.
#pragma once
#include <functional>

#include "frame/local_frame.h"

namespace xpsim::tcas {

// From 11.50 on.
void define();
// Unless a plug-in overrides them (or there are none), fills the arrays from the user's aircraft and the active
// multiplayer aircraft as they stand; called once per frame.
void refresh();
// Takes the positions kept for the targets' speeds into a moved local frame.
void carryMotion(const std::function<LocalPosition(const LocalPosition &)> &carry);

}  // namespace xpsim::tcas
