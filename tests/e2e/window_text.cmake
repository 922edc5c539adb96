# setup.exe uses the texts its windows show, also when another program set them there.
stardrift_e2e_cases(window_text "${CMAKE_CURRENT_LIST_DIR}/test_window_text.py")
