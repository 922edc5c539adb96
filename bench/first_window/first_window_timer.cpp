// Times a program from its start to its first visible top-level window, from inside a Wine
// desktop: starts PROGRAM, watches a millisecond at a time for a visible window of its process,
// ends the program and writes the time to RESULT_FILE as "first_window SECONDS".
// Usage: first_window_timer [--desktop NAME] RESULT_FILE PROGRAM [ARGS...]
// Without --desktop the program starts on the timer's own desktop (the spy puts it on the
// session's); with it, both join that desktop, as when the timer is started by plain `wine`.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/win32/argument_quoting.h"

namespace {

constexpr double kTimeoutSeconds = 60;

double now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return double(t.QuadPart) / double(f.QuadPart);
}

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

bool writeResult(const wchar_t* path, const char* text) {
  std::wstring partial = std::wstring(path) + L".partial";
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD length = DWORD(std::strlen(text)), written = 0;
  bool ok = WriteFile(file, text, length, &written, nullptr) && written == length;
  CloseHandle(file);
  return ok && MoveFileExW(partial.c_str(), path, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int first = 1;
  std::wstring desktop;
  if (argc > 2 && std::wcscmp(argv[1], L"--desktop") == 0) {
    desktop = argv[2];
    first = 3;
  }
  if (argc - first < 2) {
    std::fprintf(stderr,
                 "usage: first_window_timer [--desktop NAME] RESULT_FILE PROGRAM [ARGS...]\n");
    return 2;
  }
  const wchar_t* result = argv[first];
  if (!desktop.empty()) {
    HDESK desk = OpenDesktopW(desktop.c_str(), 0, FALSE, GENERIC_ALL);
    if (!desk || !SetThreadDesktop(desk)) {
      std::fprintf(stderr, "first_window_timer: cannot join desktop %ls\n", desktop.c_str());
      return 2;
    }
  }
  std::wstring command;
  for (int i = first + 1; i < argc; ++i)
    command += (command.empty() ? L"" : L" ") + sd::win32::QuoteArgument(argv[i]);

  STARTUPINFOW si = {};
  si.cb = sizeof si;
  if (!desktop.empty()) si.lpDesktop = desktop.data();
  PROCESS_INFORMATION pi = {};
  double start = now();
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
    if (search.found) shown = now() - start;
    if (shown < 0 && WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) {
      std::fprintf(stderr, "first_window_timer: the program ended before it showed a window\n");
      return 3;
    }
    if (shown < 0 && now() - start > kTimeoutSeconds) {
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
  if (!writeResult(result, text)) {
    std::fprintf(stderr, "first_window_timer: cannot write %ls\n", result);
    return 4;
  }
  return 0;
}
