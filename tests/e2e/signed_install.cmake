# A SETUP.EXE signed with osslsigncode installs under Wine as the unsigned one does, and its
# UNINSTAL.EXE copy keeps the signature. Two installs, one after the other.
stardrift_e2e_cases(signed_install "${CMAKE_CURRENT_LIST_DIR}/test_signed_install.py" TIMEOUT 300)
