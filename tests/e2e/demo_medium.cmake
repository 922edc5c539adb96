# The demo medium installs under Wine in full and minimum mode, and the game starts from its
# Start Menu link. Each mode runs as a test of its own, in parallel.
foreach(mode full minimum)
  stardrift_e2e_test(demo_medium.${mode} "${CMAKE_CURRENT_LIST_DIR}/demo_medium.py"
                     TIMEOUT 300 ARGS DemoMedium.test_${mode}_install)
endforeach()
