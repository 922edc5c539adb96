# setup.exe /S under Wine from a demo medium made by mkmedium: into a directory with blanks and a
# group with a comma, and from a damaged medium. Each case runs as a test of its own.
stardrift_e2e_cases(silent_install "${CMAKE_CURRENT_LIST_DIR}/test_silent_install.py" TIMEOUT 240)
