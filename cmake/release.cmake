# Initial cache of the release build, made in the Debian 11 build root (cmake -C): the
# modules users install, with the debug info kept for the unstripped copies.
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(VOLANTRA_BUILD_SIM OFF CACHE BOOL "")
# libGL.so.1, which every Linux desktop has, rather than libOpenGL.so.0, which many lack.
set(OpenGL_GL_PREFERENCE LEGACY CACHE STRING "")
