# The demo medium installs under Wine, registers itself in the list of installed programs, and
# its quiet uninstall command removes exactly what was installed.
stardrift_e2e_test(uninstall "${CMAKE_CURRENT_LIST_DIR}/test_uninstall.py" TIMEOUT 300)
