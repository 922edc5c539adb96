# setup.exe installs the game from a medium of test data under Wine: files, Start Menu group and
# items, the exit page, a damaged medium, typed group names; and every case of the rule for
# names in Program Manager commands, against Wine's own server. Each case is a test of its own,
# so that they run side by side.
set(install_cases
  full full_install_into_the_default_directory
  minimum minimum_install_into_a_new_two_level_directory
  corrupt a_corrupt_file_ends_in_an_incomplete_installation
  group_name a_group_name_with_a_comma_and_parentheses_makes_one_group)
while(install_cases)
  list(POP_FRONT install_cases short case)
  stardrift_e2e_test(install.${short} "${CMAKE_CURRENT_LIST_DIR}/test_install.py"
                     TIMEOUT 180 ARGS Install.test_${case})
endwhile()
stardrift_e2e_test(install_progman "${CMAKE_CURRENT_LIST_DIR}/test_install_progman.py" TIMEOUT 180)
