# setup.exe under Wine: the page chain by keys, screen-reader texts, a refused second start.
stardrift_e2e_cases(setup_pages "${CMAKE_CURRENT_LIST_DIR}/test_setup_pages.py")
