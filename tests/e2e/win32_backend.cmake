# The Win32 backend on the probe program: page state, the single instance, the exception
# boundary and each key case.
stardrift_e2e_cases(win32 "${CMAKE_CURRENT_LIST_DIR}/test_win32_backend.py")
