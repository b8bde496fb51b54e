// The TCAS target arrays: the user's aircraft and the other traffic as the simulator
// publishes it for traffic displays and plug-ins.
#pragma once

namespace xpsim::tcas {

void define();
// Unless a plug-in overrides them, fills the arrays from the user's aircraft and the active
// multiplayer aircraft as they stand; called once per frame.
void refresh();

}  // namespace xpsim::tcas
