# The demo medium installs under Wine, registers itself in the list of installed programs, and
# its quiet uninstall command removes exactly what was installed; two installations side by side
# are removed in either order; a /cleanup typed by hand does nothing.
stardrift_e2e_cases(uninstall "${CMAKE_CURRENT_LIST_DIR}/test_uninstall.py" TIMEOUT 300)
