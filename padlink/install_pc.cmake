# Writes padlink.pc for the prefix that `cmake --install` was given and installs it; run by the
# install step, where CMAKE_INSTALL_PREFIX is that prefix. A prefix outside the loader's own
# directories gets a run path, so that a program built with `pkg-config padlink` starts
# without LD_LIBRARY_PATH.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(libdir "${prefix}/${padlink_libdir}")
set(includedir "${prefix}/${padlink_includedir}")
set(rpath "")
if(NOT prefix STREQUAL "/usr")
  set(rpath "-Wl,-rpath,\${libdir} ")
endif()
configure_file("${padlink_pc_in}" "${padlink_pc}" @ONLY)
file(INSTALL DESTINATION "${libdir}/pkgconfig" TYPE FILE FILES "${padlink_pc}")
