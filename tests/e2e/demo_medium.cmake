# The demo medium installs under Wine in full and minimum mode, and the game starts from its
# Start Menu link.
stardrift_e2e_cases(demo_medium "${CMAKE_CURRENT_LIST_DIR}/demo_medium.py" TIMEOUT 300)
