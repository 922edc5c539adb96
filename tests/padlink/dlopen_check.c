/* Loads libpadlink.so with dlopen and calls every export by name. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

#include "export_checks.h"

/* Counts a missing symbol instead of stopping, so one run names them all. */
static void* find(void* library, const char* name, int* missing) {
  void* address = dlsym(library, name);
  if (!address) {
    printf("FAIL no symbol %s\n", name);
    ++*missing;
  }
  return address;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
    return 2;
  }
  /* Set before the library is loaded, so the simulator is chosen whenever the library reads the
     variable. */
  if (setenv("PADLINK_PORTS", PADLINK_CHECK_PORTS, 1) != 0) return 2;
  /* RTLD_NOW makes an unresolved reference fail here, with a message, and not in the middle of a
     check. */
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    printf("FAIL cannot load %s: %s\n", argv[1], dlerror());
    return 1;
  }
  int missing = 0;
  struct padlink_exports e;
  /* POSIX guarantees that a data pointer from dlsym converts to a function pointer. */
  *(void**)&e.wep = find(library, "WEP", &missing);
  *(void**)&e.config_gp = find(library, "CONFIG_GP", &missing);
  *(void**)&e.reset_gp = find(library, "RESET_GP", &missing);
  *(void**)&e.read_gp_ad_sw = find(library, "READ_GP_AD_SW", &missing);
  *(void**)&e.read_gp_di_sw = find(library, "READ_GP_DI_SW", &missing);
  *(void**)&e.read_di_sw = find(library, "READ_DI_SW", &missing);
  *(void**)&e.find_gp = find(library, "FIND_GP", &missing);
  /* Without this return the checks would call through null pointers. */
  if (missing) return 1;
  const int failures = run_export_checks(&e);
  /* The pointers in e are dead from here on, so all checks must have run. */
  dlclose(library);
  printf("%s\n", failures ? "FAILED" : "all exports behave");
  return failures ? 1 : 0;
}
