# Two builds of the same sources give the same bytes, in whatever folders and at whatever time
# they are made.
#
# Folders: the compiler writes the source and build folders into the debug information (which
# the shipped programs name by its checksum) and into __FILE__. They are written under fixed
# names; the build folder's map comes last, so that it wins where the build folder lies inside
# the source folder, as the presets' do.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=/stardrift>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=/stardrift/build>")

# Time: a Windows program's headers carry the time the linker, and again objcopy, wrote it.
# SOURCE_DATE_EPOCH (seconds since 1970) in the configuration's environment is that time when it
# is set; otherwise the time is 0. Both tools read the variable themselves, so the build runs
# them with it (STARDRIFT_STAMP_ENV before a command).
if(WIN32)
  set(STARDRIFT_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  if(STARDRIFT_SOURCE_DATE_EPOCH STREQUAL "")
    set(STARDRIFT_SOURCE_DATE_EPOCH 0)
  elseif(NOT STARDRIFT_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds, not "
                        "'${STARDRIFT_SOURCE_DATE_EPOCH}'")
  endif()
  set(STARDRIFT_STAMP_ENV "${CMAKE_COMMAND}" -E env
      "SOURCE_DATE_EPOCH=${STARDRIFT_SOURCE_DATE_EPOCH}")
  set(CMAKE_C_LINKER_LAUNCHER ${STARDRIFT_STAMP_ENV})
  set(CMAKE_CXX_LINKER_LAUNCHER ${STARDRIFT_STAMP_ENV})
endif()
