// The offscreen OpenGL context and the framebuffer the screen is drawn into.
#pragma once
#include <string>

namespace xpsim::render::context {

// Makes a surfaceless compatibility-profile context current with a framebuffer of the screen's
// size bound; on failure answers false with the reason.
bool create(std::string &reason);
bool current();
// Binds the screen's framebuffer again (a plug-in may have bound another).
void bindScreen();
void destroy();

}  // namespace xpsim::render::context
