# The name and identifier (the signature the module answers) of each Mac module.
set(volantra_bundle_of_volantra_module Volantra corvelstrand.projects.volantra)
set(volantra_bundle_of_recorder_module "Volantra Recorder" corvelstrand.projects.volantra.recorder)

# A plug-in module as the simulator loads it, linked from the given objects: lin.xpl in
# output_dir, exporting the five entry points only and leaving every SDK symbol undefined
# for the simulator to provide (the Windows build names it win.xpl and links the SDK's
# import libraries; the Mac build names it mac.xpl, a bundle whose SDK symbols dyld looks up
# in the simulator's already loaded XPLM and XPWidgets).
function(volantra_plugin_module target output_dir)
  # Each module carries the release of the C++ runtime it links.
  add_library(${target} MODULE ${ARGN} ${PROJECT_SOURCE_DIR}/src/module/runtime_release.cpp)
  target_link_libraries(${target} PRIVATE OpenGL::GL)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME lin SUFFIX ".xpl"
    LIBRARY_OUTPUT_DIRECTORY ${output_dir})
  if(APPLE)
    # A bare Mach-O file carries its name, identifier and version in an embedded Info.plist,
    # which macOS and code signing read.
    list(GET volantra_bundle_of_${target} 0 bundle_name)
    list(GET volantra_bundle_of_${target} 1 bundle_identifier)
    set(info ${CMAKE_CURRENT_BINARY_DIR}/${target}.Info.plist)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/macos/Info.plist.in ${info} @ONLY)
    set(exports ${PROJECT_SOURCE_DIR}/cmake/macos/exported_symbols.txt)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME mac)
    target_link_options(${target} PRIVATE -undefined dynamic_lookup -exported_symbols_list ${exports}
      -sectcreate __TEXT __info_plist ${info})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports} ${info})
  elseif(NOT WIN32)
    set(exports ${PROJECT_SOURCE_DIR}/src/shell/exports.map)
    target_link_options(${target} PRIVATE -Wl,--version-script=${exports} -static-libstdc++ -static-libgcc)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports})
  endif()
endfunction()
