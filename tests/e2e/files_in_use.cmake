# A game file held open as the running game holds it: a reinstall and an uninstall name it, and
# each completes once the file is closed.
stardrift_e2e_cases(files_in_use "${CMAKE_CURRENT_LIST_DIR}/test_files_in_use.py" TIMEOUT 300)
