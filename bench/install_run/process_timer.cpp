// Times whole processes from inside a Wine desktop: starts PROGRAM with its arguments, waits for
// it to end, and writes "process SECONDS" and "exit CODE" to RESULT_FILE. From CreateProcessW
// to the process's end, so Wine's start-up of the program is counted, as a user waits for it.
// Usage: process_timer RESULT_FILE PROGRAM [ARGS...]
#include <windows.h>

#include <cstdio>
#include <string>

#include "clock.h"
#include "platform/win32/argument_quoting.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: process_timer RESULT_FILE PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  std::wstring commandLine = sd::win32::QuoteArgument(argv[2]);
  for (int i = 3; i < argc; ++i) commandLine += L" " + sd::win32::QuoteArgument(argv[i]);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  double start = install_run::Now();
  if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "process_timer: cannot start the program (error %lu)\n", GetLastError());
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  double seconds = install_run::Now() - start;
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  char text[96];
  std::snprintf(text, sizeof text, "process %.6f\nexit %lu\n", seconds, code);
  if (!install_run::WriteResult(argv[1], text)) {
    std::fputs("process_timer: cannot write the result\n", stderr);
    return 1;
  }
  return 0;
}
