# The project version as a header (volantra_version.h) for every target that shows it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/volantra_version.h.in ${CMAKE_BINARY_DIR}/generated/volantra_version.h @ONLY)
add_library(volantra_version INTERFACE)
target_include_directories(volantra_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
