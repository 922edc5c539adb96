// The end-to-end tests' eyes inside a Wine session. A console program run beside the program
// under test:
//   spy [--desktop NAME] windows [--all] [--no-accessibility]
//       prints the desktop's top-level windows as JSON (see window_report.h)
//   spy [--desktop NAME] run EXITFILE PROGRAM [ARGS...]
//       starts PROGRAM on the desktop, waits for it and writes its exit code to EXITFILE
// The desktop is the one `explorer /desktop=NAME` made; windows of another desktop are invisible
// to EnumWindows, and messages do not cross desktops.
#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "json_writer.h"
#include "launcher.h"
#include "window_report.h"

namespace {

int usage() {
  std::fputs(
      "usage: spy [--desktop NAME] windows [--all] [--no-accessibility]\n"
      "       spy [--desktop NAME] run EXITFILE PROGRAM [ARGS...]\n",
      stderr);
  return 2;
}

bool joinDesktop(const wchar_t* name) {
  HDESK desk = OpenDesktopW(name, 0, FALSE, GENERIC_ALL);
  if (!desk || !SetThreadDesktop(desk)) {
    std::fprintf(stderr, "spy: cannot join desktop %ls (error %lu)\n", name, GetLastError());
    return false;
  }
  return true;
}

int reportWindows(int argc, wchar_t** argv, int first) {
  spy::ReportOptions options;
  for (int i = first; i < argc; ++i) {
    std::wstring arg = argv[i];
    if (arg == L"--all")
      options.includeHidden = true;
    else if (arg == L"--no-accessibility")
      options.accessibility = false;
    else
      return usage();
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  spy::JsonWriter out;
  spy::writeWindowReport(out, options);
  CoUninitialize();
  std::string text = out.text() + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int i = 1;
  const wchar_t* desktop = nullptr;
  if (i + 1 < argc && std::wstring(argv[i]) == L"--desktop") {
    desktop = argv[i + 1];
    i += 2;
  }
  if (i >= argc) return usage();
  if (desktop && !joinDesktop(desktop)) return 3;
  std::wstring command = argv[i];
  if (command == L"windows") return reportWindows(argc, argv, i + 1);
  if (command == L"run" && i + 2 < argc)
    return spy::runAndRecordExit(argv[i + 1], argc - (i + 2), argv + i + 2, desktop);
  return usage();
}
