/*
 * Runs the program through Cancel and then Exit, expects exit code 0, and prints the desktop's log
 * in seconds since its clock started.
 */
#include <gtest/gtest.h>

#include "platform/headless/desktop.h"
#include "setup/setup.h"
#include "tests/setup/run_setup.h"

using namespace setup_test;

TEST(Smoke, WelcomeCancelExit) {
  FreshDesktop d;
  d->Click("CancelButton").Click("ExitButton");
  int code = -1;
  try {
    code = sd::ProgramMain();
  } catch (const sd::BackendAbort& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ(code, 0);
  for (auto& l : d->Log()) printf("%.9f %s\n", (l.time - d->ClockStart()) * 86400, l.what.c_str());
}
