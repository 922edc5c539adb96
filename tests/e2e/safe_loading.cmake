# setup.exe under Wine loads no library from its own folder, where stand-ins are planted.
if(TARGET setup_app)
  stardrift_e2e_test(safe_loading "${CMAKE_CURRENT_LIST_DIR}/test_safe_loading.py")
endif()
