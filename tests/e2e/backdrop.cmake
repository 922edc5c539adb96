# setup.exe's backdrop on a 1024 x 768 screen: the fade, the title and the maker line, sampled
# from a screenshot.
stardrift_e2e_cases(backdrop "${CMAKE_CURRENT_LIST_DIR}/test_backdrop.py" TIMEOUT 180)
