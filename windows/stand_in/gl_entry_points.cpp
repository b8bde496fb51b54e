// opengl32.dll exports OpenGL 1.1 only: the later entry points the renderer uses come from
// the current context. The Windows stand-in has none (no_context.cpp), and the renderer calls
// none of them without one; with a context these would reach its driver.
#include <windows.h>

#include "render/gl.h"

namespace {

template <typename Function>
Function entryPoint(const char *name) {
    return reinterpret_cast<Function>(reinterpret_cast<void *>(wglGetProcAddress(name)));
}

}  // namespace

void APIENTRY glActiveTexture(GLenum texture) {
    static const auto function = entryPoint<PFNGLACTIVETEXTUREPROC>("glActiveTexture");
    if (function) function(texture);
}

void APIENTRY glCompressedTexImage2D(GLenum target, GLint level, GLenum format, GLsizei width, GLsizei height,
                                     GLint border, GLsizei size, const void *data) {
    static const auto function = entryPoint<PFNGLCOMPRESSEDTEXIMAGE2DPROC>("glCompressedTexImage2D");
    if (function) function(target, level, format, width, height, border, size, data);
}

void APIENTRY glUseProgram(GLuint program) {
    static const auto function = entryPoint<PFNGLUSEPROGRAMPROC>("glUseProgram");
    if (function) function(program);
}

void APIENTRY glWindowPos2i(GLint x, GLint y) {
    static const auto function = entryPoint<PFNGLWINDOWPOS2IPROC>("glWindowPos2i");
    if (function) function(x, y);
}
