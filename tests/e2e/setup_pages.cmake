# setup.exe under Wine: the page chain by keys, screen-reader texts, a refused second start.
if(TARGET setup_app)
  set(script "${CMAKE_CURRENT_LIST_DIR}/test_setup_pages.py")
  stardrift_e2e_test(setup_page_chain "${script}"
                     ARGS PageChain.test_welcome_install_exit_and_back)
  stardrift_e2e_test(setup_welcome_cancel "${script}"
                     ARGS PageChain.test_welcome_close_box_then_back_to_welcome)
  stardrift_e2e_test(setup_second_instance "${script}" ARGS SingleInstance)
endif()
