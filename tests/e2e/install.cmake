# setup.exe installs the game from a medium of test data under Wine: files, Start Menu group and
# items, the exit page, a damaged medium, typed group names; and every case of the rule for
# names in Program Manager commands, against Wine's own server.
stardrift_e2e_cases(install "${CMAKE_CURRENT_LIST_DIR}/test_install.py" TIMEOUT 180)
stardrift_e2e_cases(install_progman "${CMAKE_CURRENT_LIST_DIR}/test_install_progman.py" TIMEOUT 180)
