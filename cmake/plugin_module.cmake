# A plug-in module as the simulator loads it, linked from the given objects: lin.xpl in
# output_dir, exporting the five entry points only and leaving every SDK symbol undefined
# for the simulator to provide (the Windows build names it win.xpl and links the SDK's
# import libraries).
function(volantra_plugin_module target output_dir)
  # Each module carries the release of the C++ runtime it links.
  add_library(${target} MODULE ${ARGN} ${PROJECT_SOURCE_DIR}/src/module/runtime_release.cpp)
  target_link_libraries(${target} PRIVATE OpenGL::GL)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME lin SUFFIX ".xpl"
    LIBRARY_OUTPUT_DIRECTORY ${output_dir})
  if(NOT WIN32)
    set(exports ${PROJECT_SOURCE_DIR}/src/shell/exports.map)
    target_link_options(${target} PRIVATE -Wl,--version-script=${exports} -static-libstdc++ -static-libgcc)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports})
  endif()
endfunction()
