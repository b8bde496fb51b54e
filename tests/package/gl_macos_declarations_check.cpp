// The Mac's OpenGL declarations of the modules held against the system's <GL/gl.h> here: a
// function declared with other parameters or result does not compile (two C functions of one
// name), and a constant of another value fails its assertion. Built only, never run.
#include "platform/gl_macos.h"

namespace mac {
constexpr unsigned long kLines = GL_LINES, kLineStrip = GL_LINE_STRIP, kQuads = GL_QUADS,
                        kUnpackAlignment = GL_UNPACK_ALIGNMENT, kCompile = GL_COMPILE,
                        kUnsignedByte = GL_UNSIGNED_BYTE, kFlat = GL_FLAT, kSmooth = GL_SMOOTH,
                        kListBit = GL_LIST_BIT;
}  // namespace mac
#undef GL_LINES
#undef GL_LINE_STRIP
#undef GL_QUADS
#undef GL_UNPACK_ALIGNMENT
#undef GL_COMPILE
#undef GL_UNSIGNED_BYTE
#undef GL_FLAT
#undef GL_SMOOTH
#undef GL_LIST_BIT

#include <GL/gl.h>

static_assert(mac::kLines == GL_LINES && mac::kLineStrip == GL_LINE_STRIP && mac::kQuads == GL_QUADS);
static_assert(mac::kUnpackAlignment == GL_UNPACK_ALIGNMENT && mac::kCompile == GL_COMPILE);
static_assert(mac::kUnsignedByte == GL_UNSIGNED_BYTE && mac::kFlat == GL_FLAT && mac::kSmooth == GL_SMOOTH);
static_assert(mac::kListBit == GL_LIST_BIT);
