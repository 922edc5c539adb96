# The demo medium's CD image (mkmedium --iso), extracted and laid out as Wine's cdrom drive D:,
# installed with /S and uninstalled once the drive is gone.
stardrift_e2e_cases(cd_install "${CMAKE_CURRENT_LIST_DIR}/test_cd_install.py" TIMEOUT 240)
