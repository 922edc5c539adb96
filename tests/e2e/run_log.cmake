# /LOG under Wine: what it may name, and the last line of every run's log, with the pages and
# without a display.
stardrift_e2e_cases(run_log "${CMAKE_CURRENT_LIST_DIR}/test_run_log.py" TIMEOUT 300)
