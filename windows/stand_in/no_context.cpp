// The Windows stand-in draws without pixels: its offscreen context comes from EGL, which has
// no Windows build here. Every drawing callback still runs; nothing reaches OpenGL.
#include "render/context.h"

namespace xpsim::render::context {

bool create(std::string &reason) {
    reason = "the Windows stand-in has no offscreen context";
    return false;
}

bool current() { return false; }

void bindScreen() {}

void destroy() {}

}  // namespace xpsim::render::context
