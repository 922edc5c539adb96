# The one-file installer (mkmedium --single) of the bench's game, unsigned and signed, installed
# with /S and with the pages and uninstalled; one with a flipped byte in its game refused.
stardrift_e2e_cases(single_install "${CMAKE_CURRENT_LIST_DIR}/test_single_install.py" TIMEOUT 300)
