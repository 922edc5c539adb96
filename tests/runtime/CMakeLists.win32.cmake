# The Windows side of the thread primitives' end-to-end test: a probe that throws and locks on
# several threads at once. Included by tests/CMakeLists.txt in the win32 build.
add_executable(thread_primitives_probe "${CMAKE_CURRENT_LIST_DIR}/thread_primitives_probe.cpp")
target_link_options(thread_primitives_probe PRIVATE -municode)
target_link_libraries(thread_primitives_probe PRIVATE stardrift_thread_primitives)
set_target_properties(thread_primitives_probe PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")
