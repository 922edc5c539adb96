# The Windows side of the Program Manager test under Wine: a probe that sends the installer's
# own group and item commands over the platform's DDE conversation. Included by
# tests/CMakeLists.txt in the win32 build.
add_executable(progman_probe
  "${CMAKE_CURRENT_LIST_DIR}/progman_probe.cpp"
  "${CMAKE_SOURCE_DIR}/setup/progman/commands.cpp"
  "${CMAKE_SOURCE_DIR}/setup/install/state.cpp")
target_link_options(progman_probe PRIVATE -municode -static)
target_link_libraries(progman_probe PRIVATE platform_win32 platform platform_win32)
set_target_properties(progman_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")
