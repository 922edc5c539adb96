# setup.exe under Wine: a held key runs through no page; /? shows the usage and exits 0.
stardrift_e2e_cases(keys_help "${CMAKE_CURRENT_LIST_DIR}/test_keys_help.py")
