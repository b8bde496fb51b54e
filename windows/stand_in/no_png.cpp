// Without libpng the Windows stand-in reads no pictures: object textures are drawn untextured,
// which it never draws anyway without a context.
#include "render/render.h"

namespace xpsim::render {

bool readPng(const std::string &, Image &) { return false; }

}  // namespace xpsim::render
