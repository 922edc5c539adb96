# The platform's own expander as a program, so that the native tests can expand a medium
# under Wine exactly as the installer will.
add_executable(mkmedium_lzcopy_expand "${CMAKE_CURRENT_LIST_DIR}/lzcopy_expand.c")
target_link_libraries(mkmedium_lzcopy_expand PRIVATE lz32)
target_link_options(mkmedium_lzcopy_expand PRIVATE -municode)
set_target_properties(mkmedium_lzcopy_expand PROPERTIES
  OUTPUT_NAME lzcopy_expand RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/mkmedium")
