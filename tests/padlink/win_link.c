/* Linked against padlink's import library, as a program built with the header
 * would be: the stdcall names must resolve to the plain exports. */
#include <stdio.h>

#include "export_checks.h"
#include "padlink.h"

int main(void) {
  const struct padlink_exports e = {WEP,           CONFIG_GP,  RESET_GP, READ_GP_AD_SW,
                                    READ_GP_DI_SW, READ_DI_SW, FIND_GP};
  const int failures = run_export_checks(&e);
  printf("%s\n", failures ? "FAILED" : "all exports behave");
  return failures ? 1 : 0;
}
