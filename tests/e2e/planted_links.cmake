# Links, hard links, an immutable folder and a read-only game file in setup's way under Wine,
# each refused with its exit code and the user's files whole; each case runs as a test of its own.
stardrift_e2e_cases(planted_links "${CMAKE_CURRENT_LIST_DIR}/test_planted_links.py" TIMEOUT 300)
