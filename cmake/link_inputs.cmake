# Each link writes the files it read (the linker's dependency file, the counterpart of the
# compilers' .d files) into link-inputs/ of the build folder, so that ./volantra test can
# tell which of them came from the system and from which package. Only where the linker
# knows the option.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:--dependency-file=${CMAKE_BINARY_DIR}/CMakeFiles/linker-check.d"
  VOLANTRA_LINKER_WRITES_INPUTS)
if(VOLANTRA_LINKER_WRITES_INPUTS)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/link-inputs)
  add_link_options("LINKER:--dependency-file=${CMAKE_BINARY_DIR}/link-inputs/$<TARGET_PROPERTY:NAME>.d")
endif()
