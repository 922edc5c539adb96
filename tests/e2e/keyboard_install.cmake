# A keyboard-only install of the demo medium under Wine, and its uninstall, at 96 and 144 dpi.
stardrift_e2e_cases(keyboard_install "${CMAKE_CURRENT_LIST_DIR}/test_keyboard_install.py" TIMEOUT 300)
