# setup.exe under Wine loads no library from its own folder, where stand-ins are planted.
stardrift_e2e_cases(safe_loading "${CMAKE_CURRENT_LIST_DIR}/test_safe_loading.py")
