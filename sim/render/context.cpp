/*
 * Sets up OpenGL drawing without a window: a surfaceless EGL display, a context on it, and a
 * framebuffer object that stands in for the screen. create() makes these in that order, as each
 * needs the one before, and on a failure hands whatever exists to destroy(). The handles at the
 * top are the only state, and their zero or EGL_NO values mean "not made". EGL keeps the current
 * context per thread, so the drawing belongs on the thread that called create().
 */
#include "render/context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

#include "host/display.h"
#include "render/gl.h"

namespace xpsim::render::context {
namespace {

EGLDisplay eglDisplay = EGL_NO_DISPLAY;
EGLContext eglContext = EGL_NO_CONTEXT;
GLuint framebuffer = 0;
GLuint colourBuffer = 0;
GLuint depthBuffer = 0;

// eglGetError() also clears the error it answers, so this has to run before another EGL call
// replaces it.
std::string eglError(const char *what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s (EGL error 0x%04x)", what, eglGetError());
    return text;
}

bool openDisplay(std::string &reason) {
    // An extension function is not linked directly; it is looked up by name, and null means it is
    // not there.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        reason = "EGL offers no platform displays";
        return false;
    }
    eglDisplay = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglDisplay == EGL_NO_DISPLAY) {
        reason = eglError("no surfaceless EGL display");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(eglDisplay, &major, &minor)) {
        reason = eglError("the EGL display does not initialise");
        // Forgets the handle so that destroy() makes no calls on a display that never initialised.
        eglDisplay = EGL_NO_DISPLAY;
        return false;
    }
    return true;
}

bool makeContext(std::string &reason) {
    // A thread starts out bound to OpenGL ES, so without this the context would be made for the
    // wrong API.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        reason = eglError("EGL offers no desktop OpenGL");
        return false;
    }
    // Pairs of name and value, closed by EGL_NONE. The compatibility profile keeps the
    // fixed-function calls the renderer relies on.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    eglContext = eglCreateContext(eglDisplay, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (eglContext == EGL_NO_CONTEXT) {
        reason = eglError("no compatibility-profile context");
        return false;
    }
    // Without a surface there is no default framebuffer to draw into, hence makeFramebuffer().
    if (!eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext)) {
        reason = eglError("the context cannot be made current without a surface");
        return false;
    }
    return true;
}

bool makeFramebuffer(std::string &reason) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, display::kScreenWidth, display::kScreenHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    // Depth and stencil share this one buffer, attached to both points at once below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, display::kScreenWidth,
                          display::kScreenHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        reason = "the offscreen framebuffer is incomplete";
        return false;
    }
    // The context had no surface to take a size from, so the viewport has to be set by hand.
    glViewport(0, 0, display::kScreenWidth, display::kScreenHeight);
    return true;
}

}  // namespace

bool create(std::string &reason) {
    // A repeated call keeps the existing context and leaves reason untouched.
    if (current()) return true;
    if (openDisplay(reason) && makeContext(reason) && makeFramebuffer(reason)) return true;
    destroy();
    return false;
}

bool current() { return framebuffer != 0 && eglContext != EGL_NO_CONTEXT; }

void bindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport belongs to the context, not to the framebuffer, so binding alone would keep one
    // a plug-in had set.
    glViewport(0, 0, display::kScreenWidth, display::kScreenHeight);
}

void destroy() {
    // The names mean something only in their own context; deleting them while another is current
    // would hit that one's objects.
    if (eglContext != EGL_NO_CONTEXT && eglGetCurrentContext() == eglContext) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (colourBuffer) glDeleteRenderbuffers(1, &colourBuffer);
        if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    }
    framebuffer = colourBuffer = depthBuffer = 0;
    // The display stays initialised for the life of the process, as the simulator's does, and
    // the next context is made on it. Terminating it would unload Mesa's driver, and what the
    // driver never frees would then turn into leaks nothing can name.
    if (eglDisplay != EGL_NO_DISPLAY) {
        // Released first, because a context destroyed while current lives on until it no longer
        // is.
        eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglContext != EGL_NO_CONTEXT) eglDestroyContext(eglDisplay, eglContext);
    }
    eglContext = EGL_NO_CONTEXT;
    eglDisplay = EGL_NO_DISPLAY;
    // Resets the thread's EGL state, the bound API included, which is why makeContext() binds it
    // each time.
    eglReleaseThread();
}

}  // namespace xpsim::render::context
