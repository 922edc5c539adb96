# A library's include root: a folder of the build that holds a link to the library's own source
# folder and nothing else. Sources include "dir/x.h" from the tree's top; through its root a
# library reaches its own headers and, through what it links, those of its dependencies only,
# so an include of anything else (lz/ or checksum/ reaching platform/) does not compile.
function(stardrift_include_root target)
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${CMAKE_BINARY_DIR}/include_roots/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
