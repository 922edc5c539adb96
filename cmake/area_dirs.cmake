# Adds every folder below the current source directory that has a CMakeLists.txt: tests,
# tools and benchmarks each keep one folder per area.
function(stardrift_add_area_dirs)
  file(GLOB areas LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(area ${areas})
    if(IS_DIRECTORY "${area}" AND EXISTS "${area}/CMakeLists.txt")
      add_subdirectory("${area}")
    endif()
  endforeach()
endfunction()
