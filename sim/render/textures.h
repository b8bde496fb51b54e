// The simulator's own textures that plug-ins may ask for.
#pragma once

namespace xpsim::render::textures {

// Without a context the general interface texture still has a name: this one.
constexpr int kGeneralInterfaceWithoutContext = 1;

void create();  // in a current context
void destroy();
int generalInterface();

}  // namespace xpsim::render::textures
