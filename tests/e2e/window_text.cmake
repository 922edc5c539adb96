# setup.exe uses the group name its window shows, also when another program set it there.
stardrift_e2e_test(window_text "${CMAKE_CURRENT_LIST_DIR}/test_window_text.py" TIMEOUT 180)
