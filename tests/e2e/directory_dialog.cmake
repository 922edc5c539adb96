# The install page's directory dialog under Wine: a refused name makes nothing, and the folder
# it makes goes with the uninstall.
stardrift_e2e_cases(directory_dialog "${CMAKE_CURRENT_LIST_DIR}/test_directory_dialog.py" TIMEOUT 240)
