# An installation removes only what it owns, however Wine's file system answers: the quiet
# uninstall is done when it returns, a second uninstaller left open spares the next
# installation, one folder under two spellings is one installation, a group folder that was
# there stays, and the names and entries that are the system's or another program's are left.
stardrift_e2e_cases(own_only "${CMAKE_CURRENT_LIST_DIR}/test_removes_its_own.py" TIMEOUT 300)
