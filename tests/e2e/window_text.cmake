# setup.exe uses the texts its windows show, also when another program set them there.
set(script "${CMAKE_CURRENT_LIST_DIR}/test_window_text.py")
stardrift_e2e_test(window_text.field "${script}" ARGS TextSetFromOutside.test_set_in_the_combo_boxs_field)
stardrift_e2e_test(window_text.combo "${script}" ARGS TextSetFromOutside.test_set_on_the_combo_box)
