# The Windows side of the LZ end-to-end test: a probe that expands with the system's
# LZCopy and with ours. Included by tests/CMakeLists.txt in the win32 build.
add_executable(lzcopy_probe "${CMAKE_CURRENT_LIST_DIR}/lzcopy_probe.cpp")
target_link_options(lzcopy_probe PRIVATE -municode)
target_link_libraries(lzcopy_probe PRIVATE lz lz32)
set_target_properties(lzcopy_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")
