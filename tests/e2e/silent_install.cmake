# setup.exe /S under Wine from a demo medium made by mkmedium: into a directory with blanks and a
# group with a comma, and from a damaged medium. Each case runs as a test of its own.
foreach(case into_blanks_and_a_comma damaged_medium)
  stardrift_e2e_test(silent_install.${case} "${CMAKE_CURRENT_LIST_DIR}/test_silent_install.py"
                     TIMEOUT 240 ARGS SilentInstall.test_${case})
endforeach()
