# The Win32 backend on the probe program. The key cases run as tests of their own, in parallel.
if(EXISTS "${STARDRIFT_WIN32_DIR}/e2e/probe.exe" OR TARGET platform)
  set(script "${CMAKE_CURRENT_LIST_DIR}/test_win32_backend.py")
  stardrift_e2e_test(win32_page_state "${script}" ARGS PageState)
  stardrift_e2e_test(win32_single_instance "${script}" ARGS SingleInstance)
  stardrift_e2e_test(win32_exception_boundary "${script}" ARGS ExceptionBoundary)
  foreach(case alt_accelerator enter_on_focused tab_then_enter escape_cancels disabled_accelerator
               close_command)
    stardrift_e2e_test(win32_keys.${case} "${script}" ARGS Keys.test_${case})
  endforeach()
endif()
