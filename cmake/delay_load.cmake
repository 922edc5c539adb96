# stardrift_delay_import(NAME DLL): an interface library delay_NAME that binds the functions of
# the system library DLL at their first call instead of when the program starts. It is made at
# build time from the toolchain's import library libNAME.a, with every function that one has,
# so a program that links it in place of the import library needs nothing else.
#
# Calls must go through the functions' thunks, not through their import pointers: GNU ld drops
# the thunks of delay-loaded functions that are only reached through the pointer (binutils bug
# 14339), so the sources of such programs are compiled with DECLSPEC_IMPORT empty.
find_program(STARDRIFT_DLLTOOL NAMES i686-w64-mingw32-dlltool dlltool REQUIRED)

function(stardrift_delay_import name dll)
  find_library(import_library_${name} NAMES lib${name}.a ${name} REQUIRED)
  set(output "${CMAKE_BINARY_DIR}/delay-load/lib${name}_delay.a")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DNM=${CMAKE_NM}" "-DDLLTOOL=${STARDRIFT_DLLTOOL}"
            "-DIMPORT_LIBRARY=${import_library_${name}}" "-DDLL=${dll}" "-DOUTPUT=${output}"
            -P "${CMAKE_SOURCE_DIR}/cmake/make_delay_library.cmake"
    DEPENDS "${import_library_${name}}" "${CMAKE_SOURCE_DIR}/cmake/make_delay_library.cmake"
    COMMENT "Making the delay-load library of ${dll}"
    VERBATIM)
  add_custom_target(delay_${name}_library DEPENDS "${output}")
  add_library(delay_${name} INTERFACE)
  target_link_libraries(delay_${name} INTERFACE "${output}")
  add_dependencies(delay_${name} delay_${name}_library)
endfunction()
