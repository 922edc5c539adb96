/* Calls every export of a loaded padlink as a program would, against the
 * simulator set up by the caller's environment (kCheckPorts), and says what it got. */
#ifndef PADLINK_EXPORT_CHECKS_H
#define PADLINK_EXPORT_CHECKS_H

#include "padlink.h"

#define PADLINK_CHECK_PORTS "sim:axes=0,50000,100000,-;pressed=1,4"

struct padlink_exports {
  PADLINK_WEP_FN wep;
  PADLINK_VOID_FN config_gp;
  PADLINK_VOID_FN reset_gp;
  PADLINK_AXIS_FN read_gp_ad_sw;
  PADLINK_READ_FN read_gp_di_sw;
  PADLINK_READ_FN read_di_sw;
  PADLINK_READ_FN find_gp;
};

/* Number of failed checks; each check prints one line. */
int run_export_checks(const struct padlink_exports* exports);

#endif
