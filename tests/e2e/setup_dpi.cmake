# setup.exe under Wine at four screen densities (Wine's LogPixels), one test each.
if(TARGET setup_app)
  foreach(dpi 96 120 144 192)
    stardrift_e2e_test(setup_dpi.${dpi} "${CMAKE_CURRENT_LIST_DIR}/test_setup_dpi.py"
                       ARGS Density.test_${dpi})
  endforeach()
endif()
