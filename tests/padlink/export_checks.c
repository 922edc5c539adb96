/*
 * Calls the exports through the table it is given and compares each result with a range, printing
 * one line per check. The order matters: CONFIG_GP sets the timer for the first readings, and
 * RESET_GP then changes its rate.
 */
#include "export_checks.h"

#include <stdio.h>

static int failures;

static void expect_range(const char* what, int value, int low, int high) {
  const int ok = value >= low && value <= high;
  if (low == high)
    printf("%s %s = %d (expected %d)\n", ok ? "ok  " : "FAIL", what, value, low);
  else
    printf("%s %s = %d (expected %d to %d)\n", ok ? "ok  " : "FAIL", what, value, low, high);
  if (!ok) ++failures;
}

int run_export_checks(const struct padlink_exports* e) {
  failures = 0;
  /* 0, 50 k and 100 kohm: 24.2 us + 0.011 us per ohm at 0.838 us per timer step,
     within a poll of 2 us. */
  expect_range("FIND_GP()", e->find_gp(), -1, -1);
  e->config_gp();
  expect_range("READ_GP_AD_SW(1) after CONFIG_GP", e->read_gp_ad_sw(1), 27, 32);
  /* 24.2 + 550 us at 0.838 us per step is about 685 steps. */
  expect_range("READ_GP_AD_SW(2)", e->read_gp_ad_sw(2), 683, 689);
  expect_range("READ_GP_AD_SW(3)", e->read_gp_ad_sw(3), 1339, 1345);
  expect_range("READ_GP_AD_SW(4), nothing connected", e->read_gp_ad_sw(4), -2, -2);
  expect_range("READ_GP_AD_SW(0x0101)", e->read_gp_ad_sw(0x0101), 27, 32);
  expect_range("READ_GP_AD_SW(0)", e->read_gp_ad_sw(0), -1, -1);
  expect_range("READ_GP_AD_SW(5)", e->read_gp_ad_sw(5), -1, -1);
  /* Closed switches read 0, so with 1 and 4 pressed the bits are 0110. */
  expect_range("READ_GP_DI_SW()", e->read_gp_di_sw(), 6, 6);
  expect_range("READ_DI_SW()", e->read_di_sw(), 0x60, 0x60);
  e->reset_gp();
  /* The timer now counts down by two per step, so 685 becomes about 1370. */
  expect_range("READ_GP_AD_SW(2) after RESET_GP", e->read_gp_ad_sw(2), 1366, 1378);
  expect_range("WEP(0)", e->wep(0), 1, 1);
  expect_range("WEP(1)", e->wep(1), 1, 1);
  return failures;
}
