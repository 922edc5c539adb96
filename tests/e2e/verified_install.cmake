# setup.exe checks a medium made by mkmedium against its checksum list under Wine: a file with
# one flipped literal byte, which the LZ format itself lets through, is refused.
stardrift_e2e_cases(verified_install "${CMAKE_CURRENT_LIST_DIR}/test_verified_install.py" TIMEOUT 240)
