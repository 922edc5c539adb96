# setup.exe under Wine with no display: the pages cannot come up, and setup says so.
stardrift_e2e_cases(no_display "${CMAKE_CURRENT_LIST_DIR}/test_no_display.py")
