# The Start Menu made through the shell's link interface under Wine: /S and a silent uninstall
# show nothing, the links hold what AddItem's hold, and names outside Latin-1, silent and from the
# page. Each case runs on its own.
stardrift_e2e_cases(start_menu_links "${CMAKE_CURRENT_LIST_DIR}/test_start_menu_links.py" TIMEOUT 240)
