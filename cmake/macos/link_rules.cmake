# How the macOS build links, read after CMake's own rules: LLVM's Mach-O linker with Zig's
# static libc++, libc++abi and compiler runtime of the target and the text stub of libSystem
# (the stubs of OpenGL and zlib come with the targets that use them). Debug maps are left out
# (they name the objects by absolute path); both architectures get the linker's ad hoc
# signature, which Apple silicon requires.
if(CMAKE_PROJECT_NAME STREQUAL CMAKE_TRY_COMPILE)
  return()
endif()

# Zig builds its runtime libraries for a target on first use; a probe library linked by Zig
# itself names where they are.
set(probe_dir ${CMAKE_BINARY_DIR}/macos_runtime)
file(MAKE_DIRECTORY ${probe_dir})
file(WRITE ${probe_dir}/probe.cpp "#include <string>\nstd::string probe() { return {}; }\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${VOLANTRA_ZIG_ENVIRONMENT}
    ${VOLANTRA_ZIG} build-lib -dynamic -target ${VOLANTRA_ZIG_TARGET} -lc++ --verbose-link
    -femit-bin=${probe_dir}/probe.dylib ${probe_dir}/probe.cpp
  WORKING_DIRECTORY ${probe_dir}
  OUTPUT_VARIABLE probe_output ERROR_VARIABLE probe_output RESULT_VARIABLE probe_result)
if(NOT probe_result EQUAL 0)
  message(FATAL_ERROR "Zig could not link for ${VOLANTRA_ZIG_TARGET}:\n${probe_output}")
endif()
set(runtime)
foreach(library libc++.a libc++abi.a libcompiler_rt.a)
  string(REPLACE "+" "\\+" pattern "${library}")
  string(REGEX MATCH "[^ \n]*/${pattern}" path "${probe_output}")
  if(NOT path)
    message(FATAL_ERROR "Zig's link for ${VOLANTRA_ZIG_TARGET} names no ${library}:\n${probe_output}")
  endif()
  list(APPEND runtime ${path})
endforeach()
list(JOIN runtime " " runtime)

set(link "${CMAKE_LINKER} -arch ${VOLANTRA_MACOS_ARCH} -platform_version macos ${VOLANTRA_MACOS_MINIMUM} ${VOLANTRA_MACOS_MINIMUM} -dead_strip -S -adhoc_codesign")
set(libraries "<LINK_LIBRARIES> ${runtime} ${VOLANTRA_MACOS_LIBSYSTEM}")
set(CMAKE_CXX_CREATE_SHARED_MODULE "${link} -bundle <LINK_FLAGS> -o <TARGET> <OBJECTS> ${libraries}")
set(CMAKE_CXX_LINK_EXECUTABLE "${link} -execute <LINK_FLAGS> -o <TARGET> <OBJECTS> ${libraries}")
