# ./run on a machine without a display: the default walk under Wine, its report and the
# screenshots in build/screens/. It builds what is not built yet, so it may take a while.
stardrift_e2e_test(run_script "${CMAKE_CURRENT_LIST_DIR}/run_script.py" NO_TEMPLATE
                   TIMEOUT 600 ARGS WithoutDisplay)
# ./run --help needs neither Wine nor a build.
add_test(NAME run_script.help
         COMMAND ${Python3_EXECUTABLE} -u "${CMAKE_CURRENT_LIST_DIR}/run_script.py" Help)
set_tests_properties(run_script.help PROPERTIES
  TIMEOUT 60
  ENVIRONMENT "PYTHONPATH=${STARDRIFT_E2E_PYTHONPATH};E2E_WORK_DIR=${CMAKE_BINARY_DIR}/e2e/work")
