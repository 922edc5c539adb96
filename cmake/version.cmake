# One version for everything the Windows build ships: the project's (project() in the top
# CMakeLists.txt). Resource scripts and the installer's uninstall entry include
# stardrift_version.h from STARDRIFT_VERSION_DIR; setup.exe's manifest names the same version.
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    set(PROJECT_VERSION_${part} 0)
  endif()
endforeach()
set(STARDRIFT_VERSION_DIR "${CMAKE_BINARY_DIR}/version")
configure_file("${CMAKE_CURRENT_LIST_DIR}/version.h.in" "${STARDRIFT_VERSION_DIR}/stardrift_version.h")
