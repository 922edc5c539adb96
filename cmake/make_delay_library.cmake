# Writes the delay-load library OUTPUT for DLL: a module definition with every function of the
# import library IMPORT_LIBRARY (found with NM), given to DLLTOOL. Run by stardrift_delay_import.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${NM}" -g "${IMPORT_LIBRARY}" OUTPUT_VARIABLE symbols
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "I __imp__[^\n]+" imports "${symbols}")
list(TRANSFORM imports REPLACE "^I __imp__" "  ")
list(REMOVE_DUPLICATES imports)
list(JOIN imports "\n" functions)
get_filename_component(directory "${OUTPUT}" DIRECTORY)
get_filename_component(base "${OUTPUT}" NAME_WE)
set(def "${directory}/${base}.def")
file(WRITE "${def}" "LIBRARY ${DLL}\nEXPORTS\n${functions}\n")
# --kill-at: the functions are imported by their plain names, as the DLL exports them. dlltool
# names the library's own symbols after the output's path as given: the bare file name keeps the
# build folder out of the program.
get_filename_component(file "${OUTPUT}" NAME)
execute_process(COMMAND "${DLLTOOL}" --def "${base}.def" --output-delaylib "${file}" --kill-at
                WORKING_DIRECTORY "${directory}" COMMAND_ERROR_IS_FATAL ANY)
