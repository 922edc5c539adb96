# An installation removes only what it owns, however Wine's file system answers: the quiet
# uninstall is done when it returns, a second uninstaller left open spares the next
# installation, and one folder under two spellings is one installation.
stardrift_e2e_cases(own_only "${CMAKE_CURRENT_LIST_DIR}/test_removes_its_own.py" TIMEOUT 300)
