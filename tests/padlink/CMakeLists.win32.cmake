# The Windows program that the Wine test runs: it loads padlink.dll and calls
# every export, found by ordinal and by name.
add_executable(padlink-wincheck
  "${CMAKE_CURRENT_LIST_DIR}/win_check.c"
  "${CMAKE_CURRENT_LIST_DIR}/export_checks.c")
target_include_directories(padlink-wincheck PRIVATE "${CMAKE_SOURCE_DIR}/padlink")
set_target_properties(padlink-wincheck PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/padlink")
add_dependencies(padlink-wincheck padlink)

# The same calls from a program linked against the import library.
add_executable(padlink-winlink
  "${CMAKE_CURRENT_LIST_DIR}/win_link.c"
  "${CMAKE_CURRENT_LIST_DIR}/export_checks.c")
target_include_directories(padlink-winlink PRIVATE "${CMAKE_SOURCE_DIR}/padlink")
target_link_libraries(padlink-winlink PRIVATE padlink)
set_target_properties(padlink-winlink PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/padlink")
