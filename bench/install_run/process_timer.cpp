// Times whole processes from inside a Wine desktop: starts PROGRAM with its arguments in a job
// object, and writes "process SECONDS" (to the program's own end), "all SECONDS" (to the end of
// the last process in the job: whatever the program started, such as an uninstaller's copy of
// itself that goes on after it), "peak BYTES" (the program's own peak working set, as last seen
// while it ran) and "exit CODE" to RESULT_FILE. From CreateProcessW, so Wine's
// start-up of the program is counted, as a user waits for it.
// Usage: process_timer RESULT_FILE PROGRAM [ARGS...]
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdio>
#include <string>

#include "clock.h"
#include "platform/win32/argument_quoting.h"

namespace {

constexpr DWORD kPeakIntervalMs = 10;

// A job whose processes are counted through a completion port: the port hears when the last
// one ends.
struct Job {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);

  ~Job() {
    if (port) CloseHandle(port);
    if (job) CloseHandle(job);
  }

  bool Ready() {
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT link{};
    link.CompletionKey = job;
    link.CompletionPort = port;
    return job && port &&
           SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &link,
                                   sizeof link);
  }

  DWORD Active() {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                   nullptr)) {
      return 0;
    }
    return info.ActiveProcesses;
  }

  // Until no process of the job runs. The count is asked too, in case a message is lost.
  void WaitEmpty() {
    for (;;) {
      DWORD message = 0;
      ULONG_PTR key = 0;
      LPOVERLAPPED data = nullptr;
      if (GetQueuedCompletionStatus(port, &message, &key, &data, 50) &&
          message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) {
        return;
      }
      if (Active() == 0) return;
    }
  }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: process_timer RESULT_FILE PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  std::wstring commandLine = sd::win32::QuoteArgument(argv[2]);
  for (int i = 3; i < argc; ++i) commandLine += L" " + sd::win32::QuoteArgument(argv[i]);
  Job job;
  if (!job.Ready()) {
    std::fprintf(stderr, "process_timer: cannot make a job object (error %lu)\n", GetLastError());
    return 1;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  double start = install_run::Now();
  if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "process_timer: cannot start the program (error %lu)\n", GetLastError());
    return 1;
  }
  if (!AssignProcessToJobObject(job.job, process.hProcess)) {
    std::fprintf(stderr, "process_timer: cannot put the program in the job (error %lu)\n",
                 GetLastError());
    TerminateProcess(process.hProcess, 1);
    return 1;
  }
  ResumeThread(process.hThread);
  // The peak is asked for while the program runs: an ended process has none to tell under
  // Wine, which reads it from the host's process. The peak only grows, so a late look misses
  // at most the last interval's growth.
  SIZE_T peak = 0;
  while (WaitForSingleObject(process.hProcess, kPeakIntervalMs) == WAIT_TIMEOUT) {
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters) &&
        counters.PeakWorkingSetSize > peak) {
      peak = counters.PeakWorkingSetSize;
    }
  }
  double seconds = install_run::Now() - start;
  job.WaitEmpty();
  double all = install_run::Now() - start;
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  char text[160];
  std::snprintf(text, sizeof text, "process %.6f\nall %.6f\npeak %lu\nexit %lu\n", seconds, all,
                static_cast<unsigned long>(peak), code);
  if (!install_run::WriteResult(argv[1], text)) {
    std::fputs("process_timer: cannot write the result\n", stderr);
    return 1;
  }
  return 0;
}
