// Times a program from its start to its first visible top-level window, from inside a Wine
// desktop: starts PROGRAM, watches a millisecond at a time for a visible window of its process,
// ends the program and writes the time to RESULT_FILE as "first_window SECONDS".
// Usage: first_window_timer RESULT_FILE PROGRAM [ARGS...]
// The program starts on the timer's own desktop, where the harness's spy put the timer.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/install_run/clock.h"
#include "platform/win32/argument_quoting.h"

namespace {

constexpr double kTimeoutSeconds = 60;

struct Search {
  DWORD pid;
  bool found;
};

BOOL CALLBACK matchWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == search->pid && IsWindowVisible(hwnd)) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  constexpr int first = 1;
  if (argc - first < 2) {
    std::fprintf(stderr, "usage: first_window_timer RESULT_FILE PROGRAM [ARGS...]\n");
    return 2;
  }
  const wchar_t* result = argv[first];
  std::wstring command;
  for (int i = first + 1; i < argc; ++i)
    command += (command.empty() ? L"" : L" ") + sd::win32::QuoteArgument(argv[i]);

  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  double start = install_run::Now();
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::fprintf(stderr, "first_window_timer: cannot start %ls (error %lu)\n", argv[first + 1],
                 GetLastError());
    return 2;
  }
  CloseHandle(pi.hThread);
  Search search{pi.dwProcessId, false};
  double shown = -1;
  while (shown < 0) {
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) shown = install_run::Now() - start;
    if (shown < 0 && WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) {
      std::fprintf(stderr, "first_window_timer: the program ended before it showed a window\n");
      return 3;
    }
    if (shown < 0 && install_run::Now() - start > kTimeoutSeconds) {
      std::fprintf(stderr, "first_window_timer: no window within %.0f s\n", kTimeoutSeconds);
      TerminateProcess(pi.hProcess, 1);
      return 3;
    }
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hProcess);

  char text[64];
  std::snprintf(text, sizeof text, "first_window %.6f\n", shown);
  if (!install_run::WriteResult(result, text)) {
    std::fprintf(stderr, "first_window_timer: cannot write %ls\n", result);
    return 4;
  }
  return 0;
}
