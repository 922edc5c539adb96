# The harness proves itself on a tiny window program of ours.
stardrift_e2e_cases(harness_smoke "${CMAKE_CURRENT_LIST_DIR}/test_harness_smoke.py")
