# setup.exe, and its copy UNINSTAL.EXE through an uninstall, load no library from their own
# folder under Wine, where stand-ins are planted.
stardrift_e2e_cases(safe_loading "${CMAKE_CURRENT_LIST_DIR}/test_safe_loading.py" TIMEOUT 300)
