# sd_embed_resources(TARGET FUNCTION FILE...): compiles the files into TARGET as data and
# defines `void FUNCTION()` (namespace sd) that registers them with sd::RegisterResources under
# their file names. The files may be outputs of other custom commands.
set(SD_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake" CACHE INTERNAL "")

function(sd_embed_resources target function)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp")
  # A list does not survive the command line whole: pass it joined with "|".
  string(REPLACE ";" "|" files "${ARGN}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" "-DOUT=${out}" "-DFUNCTION=${function}" "-DFILES=${files}"
            -P "${SD_EMBED_SCRIPT}"
    DEPENDS ${ARGN} "${SD_EMBED_SCRIPT}"
    COMMENT "Embedding resources for ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
