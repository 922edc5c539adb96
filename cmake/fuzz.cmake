# A fuzz harness of a reader of outside input: one source beside the reader, defining
# LLVMFuzzerTestOneInput, and a seed corpus of real files in the folder CORPUS.
#
#   stardrift_fuzz_harness(NAME SOURCE file.cpp CORPUS dir TEST test-name LIBRARIES libs...)
#
# In the fuzz preset (STARDRIFT_FUZZ, clang) it is NAME_fuzzer, libFuzzer's program, which
# tools/fuzz builds and runs. In every other native build the same source is linked with
# cmake/fuzz_replay_main.cpp and the test TEST replays the corpus through it: its checks run
# on every seed and every finding kept there, in the sanitize preset under its sanitizers.
option(STARDRIFT_FUZZ "Build the libFuzzer harnesses (clang, the fuzz preset)" OFF)

function(stardrift_fuzz_harness name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;CORPUS;TEST" "LIBRARIES")
  if(STARDRIFT_FUZZ)
    add_executable(${name}_fuzzer EXCLUDE_FROM_ALL "${arg_SOURCE}")
    target_link_libraries(${name}_fuzzer PRIVATE ${arg_LIBRARIES})
    target_include_directories(${name}_fuzzer PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzzers")
    # Where tools/fuzz finds the seeds.
    file(WRITE "${CMAKE_BINARY_DIR}/fuzzers/${name}.corpus" "${arg_CORPUS}\n")
    return()
  endif()
  add_executable(${name}_corpus_replay "${CMAKE_SOURCE_DIR}/cmake/fuzz_replay_main.cpp"
                 "${arg_SOURCE}")
  target_link_libraries(${name}_corpus_replay PRIVATE ${arg_LIBRARIES})
  target_include_directories(${name}_corpus_replay PRIVATE "${CMAKE_SOURCE_DIR}")
  add_test(NAME ${arg_TEST} COMMAND ${name}_corpus_replay "${arg_CORPUS}")
endfunction()
