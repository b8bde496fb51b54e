// OpenGL 1.1 as the modules draw with it. The Mac keeps it in its OpenGL framework, whose
// headers the cross build does not have: there the modules' own declarations stand in.
#pragma once
#ifdef __APPLE__
#include "platform/gl_macos.h"
#else
#include <GL/gl.h>
#endif
