# OpenGL for the Mac modules, in place of CMake's own search (which looks for the framework of
# a Mac's SDK): the declarations of src/platform/gl_macos.h, and a text stub of the system's
# OpenGL framework naming the functions declared there, so that the linker binds each one to
# that framework by name and dyld loads it with the module.
set(declarations ${PROJECT_SOURCE_DIR}/src/platform/gl_macos.h)
file(STRINGS ${declarations} lines REGEX "^[A-Za-z ]+ gl[A-Za-z0-9]+\\(")
set(symbols)
foreach(line IN LISTS lines)
  string(REGEX MATCH "gl[A-Za-z0-9]+\\(" name "${line}")
  string(REPLACE "(" "" name "${name}")
  list(APPEND symbols _${name})
endforeach()
list(JOIN symbols ", " symbols)
set(stub ${CMAKE_BINARY_DIR}/macos_runtime/OpenGL.tbd)
file(WRITE ${stub} "--- !tapi-tbd
tbd-version: 4
targets: [ x86_64-macos, arm64-macos ]
install-name: '/System/Library/Frameworks/OpenGL.framework/Versions/A/OpenGL'
current-version: 1
compatibility-version: 1
exports:
  - targets: [ x86_64-macos, arm64-macos ]
    symbols: [ ${symbols} ]
...
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${declarations})

if(NOT TARGET OpenGL::GL)
  add_library(OpenGL::GL INTERFACE IMPORTED)
  set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_LIBRARIES ${stub})
endif()
set(OpenGL_FOUND TRUE)
set(OpenGL_OpenGL_FOUND TRUE)
set(OPENGL_FOUND TRUE)
