/* Loads padlink.dll as a Windows program would, finds every export by ordinal
 * and by name, checks the export table, and calls them. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "export_checks.h"

/* The program checks a loaded DLL in stages: environment, export table, lookups, then behaviour.
   Each check prints a line and a failed one raises this counter, so one run can report several
   faults. The exports are called only while the counter is still 0, and the exit code is 1 if it
   is not 0 at the end. */
static int failures;

static void check(int ok, const char* what) {
  printf("%s %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

static FARPROC find(HMODULE dll, int ordinal, const char* name) {
  char what[96];
  /* MAKEINTRESOURCEA puts the ordinal into the low word of a pointer whose upper part is zero,
     which is how GetProcAddress tells it from a name. */
  FARPROC by_ordinal = GetProcAddress(dll, MAKEINTRESOURCEA(ordinal));
  FARPROC by_name = GetProcAddress(dll, name);
  snprintf(what, sizeof what, "%s is ordinal %d", name, ordinal);
  /* The null test is needed because two failed lookups would compare equal. */
  check(by_ordinal != NULL && by_ordinal == by_name, what);
  return by_ordinal;
}

/* The export directory: module name, ordinal base and nothing but the seven exports. */
static void check_export_table(HMODULE dll) {
  /* A module handle is the address at which the image is mapped, so the offsets in its headers can
     be added to it directly. */
  const BYTE* base = (const BYTE*)dll;
  const IMAGE_DOS_HEADER* dos = (const IMAGE_DOS_HEADER*)base;
  /* This header layout fits a 32-bit image; in a 64-bit one the data directories lie at another
     offset. */
  const IMAGE_NT_HEADERS32* nt = (const IMAGE_NT_HEADERS32*)(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY* dir = &nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const IMAGE_EXPORT_DIRECTORY* exports =
      (const IMAGE_EXPORT_DIRECTORY*)(base + dir->VirtualAddress);
  const char* name = (const char*)(base + exports->Name);
  printf("     module name %s, ordinal base %lu, %lu functions, %lu names\n", name,
         (unsigned long)exports->Base, (unsigned long)exports->NumberOfFunctions,
         (unsigned long)exports->NumberOfNames);
  check(_stricmp(name, "PADLINK.dll") == 0, "module name PADLINK");
  /* Equal function and name counts mean that no ordinal is skipped and no export lacks a name. */
  check(exports->Base == 1 && exports->NumberOfFunctions == 7 && exports->NumberOfNames == 7,
        "seven exports from ordinal 1");
}

int main(void) {
  char ports[128];
  DWORD got = GetEnvironmentVariableA("PADLINK_PORTS", ports, sizeof ports);
  check(got > 0 && strcmp(ports, PADLINK_CHECK_PORTS) == 0,
        "PADLINK_PORTS is " PADLINK_CHECK_PORTS);

  HMODULE dll = LoadLibraryA("padlink.dll");
  if (dll == NULL) {
    printf("FAIL cannot load padlink.dll: error %lu\n", (unsigned long)GetLastError());
    return 1;
  }
  check_export_table(dll);

  struct padlink_exports e;
  e.wep = (PADLINK_WEP_FN)(void*)find(dll, PADLINK_ORD_WEP, "WEP");
  e.config_gp = (PADLINK_VOID_FN)(void*)find(dll, PADLINK_ORD_CONFIG_GP, "CONFIG_GP");
  e.reset_gp = (PADLINK_VOID_FN)(void*)find(dll, PADLINK_ORD_RESET_GP, "RESET_GP");
  e.read_gp_ad_sw = (PADLINK_AXIS_FN)(void*)find(dll, PADLINK_ORD_READ_GP_AD_SW, "READ_GP_AD_SW");
  e.read_gp_di_sw = (PADLINK_READ_FN)(void*)find(dll, PADLINK_ORD_READ_GP_DI_SW, "READ_GP_DI_SW");
  e.read_di_sw = (PADLINK_READ_FN)(void*)find(dll, PADLINK_ORD_READ_DI_SW, "READ_DI_SW");
  e.find_gp = (PADLINK_READ_FN)(void*)find(dll, PADLINK_ORD_FIND_GP, "FIND_GP");
  /* After a failed lookup a pointer in e may be null, so nothing is called through it. */
  if (failures == 0) failures += run_export_checks(&e);

  /* The pointers in e must not be used from here on. */
  check(FreeLibrary(dll) != 0, "FreeLibrary");
  printf("%s\n", failures ? "FAILED" : "all exports behave");
  return failures ? 1 : 0;
}
