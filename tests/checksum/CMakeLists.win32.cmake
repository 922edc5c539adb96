# The Windows side of the SHA-256 end-to-end test: a probe that prints each engine's digests
# (and, for the benches, their speed). Included by tests/CMakeLists.txt in the win32 build.
add_executable(sha256_probe "${CMAKE_CURRENT_LIST_DIR}/sha256_probe.cpp")
target_link_libraries(sha256_probe PRIVATE checksum)
set_target_properties(sha256_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")
