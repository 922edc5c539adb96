# Windows programs that the end-to-end tests run under Wine: the harness's own smoke-test
# window, the backend's probe, a program that sets a window's text from outside and one that
# holds a file open. Included by tests/CMakeLists.txt in the win32 build.
set(e2e_dir "${CMAKE_CURRENT_LIST_DIR}")

add_executable(e2e_smoke_window WIN32 "${e2e_dir}/smoke/smoke_window.cpp")
target_link_options(e2e_smoke_window PRIVATE -municode)
set_target_properties(e2e_smoke_window PROPERTIES OUTPUT_NAME smoke_window RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")

add_executable(e2e_settext "${e2e_dir}/settext/settext.cpp")
target_link_options(e2e_settext PRIVATE -municode)
set_target_properties(e2e_settext PROPERTIES OUTPUT_NAME settext RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")

# A small program on the platform and its Win32 backend, for the backend's own tests.
add_executable(e2e_probe WIN32 "${e2e_dir}/probe/probe.cpp")
target_link_options(e2e_probe PRIVATE -municode)
target_link_libraries(e2e_probe PRIVATE platform_win32_main)
set_target_properties(e2e_probe PROPERTIES OUTPUT_NAME probe RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")

# The stand-in system library that the safe-loading test plants beside setup.exe under the
# names of the libraries setup.exe loads; kernel32 alone, so it loads anywhere.
add_library(e2e_marker_dll SHARED "${e2e_dir}/marker_dll/marker_dll.cpp")
target_link_options(e2e_marker_dll PRIVATE -nostdlib -Wl,--entry,_DllMain@12)
target_link_libraries(e2e_marker_dll PRIVATE kernel32)
set_target_properties(e2e_marker_dll PROPERTIES PREFIX "" OUTPUT_NAME marker
                      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")

# Holds a game file open with no sharing, as the running game does, for the files-in-use test.
add_executable(e2e_hold_file "${e2e_dir}/hold_file/hold_file.cpp")
target_link_options(e2e_hold_file PRIVATE -municode)
set_target_properties(e2e_hold_file PROPERTIES OUTPUT_NAME hold_file RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")
