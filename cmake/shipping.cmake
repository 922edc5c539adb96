# The Windows build's programs are what ships. Every function and datum gets a section of its
# own, so that the linker keeps only what is reached; the code is optimised for size except
# where that costs measured speed (lz/ keeps the speed-optimised flags of the build type).
# The programs run their windows, DDE and screen-reader calls on one thread: statics need no
# guard, and so the runtime's condition variables and guard code stay out of them.
add_compile_options(-ffunction-sections -fdata-sections -g $<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics>)
add_link_options(-Wl,--gc-sections)
# Each program is optimised at its link as a whole, across its units (inlining, and dropping what
# that leaves unused): setup.exe some 80 KB smaller. In one partition, since this compiler fails
# internally (in binds_to_current_def_p) when it splits one of these programs into several.
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-flto> $<$<COMPILE_LANGUAGE:C,CXX>:-fno-fat-lto-objects>)
add_link_options(-flto=auto -flto-partition=one)
string(REPLACE "-O3" "-Os" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# stardrift_ship(TARGET): the file as shipped carries neither symbols nor debug information;
# both go to TARGET_FILE.debug beside it, which the file names (a debugger finds it there).
# Its unwind tables keep one copy of each alike CIE (merge_eh_frame.py says why and how).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(stardrift_ship target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${STARDRIFT_STAMP_ENV} "${CMAKE_OBJCOPY}" --only-keep-debug "$<TARGET_FILE:${target}>"
            "$<TARGET_FILE:${target}>.debug"
    COMMAND ${STARDRIFT_STAMP_ENV} "${CMAKE_OBJCOPY}" --strip-all
            "--add-gnu-debuglink=$<TARGET_FILE:${target}>.debug" "$<TARGET_FILE:${target}>"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/cmake/merge_eh_frame.py"
            "$<TARGET_FILE:${target}>"
    WORKING_DIRECTORY "$<TARGET_FILE_DIR:${target}>"
    VERBATIM)
endfunction()
