# setup.exe under Wine at four screen densities (Wine's LogPixels), one test each.
stardrift_e2e_cases(setup_dpi "${CMAKE_CURRENT_LIST_DIR}/test_setup_dpi.py")
