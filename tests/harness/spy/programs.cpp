#include "programs.h"

#include "platform/win32/argument_quoting.h"

namespace spy {
namespace {

void writeError(JsonWriter& out, const char* what, DWORD code) {
  out.Key("ok");
  out.Flag(false);
  out.Key("error");
  out.Value(what);
  out.Key("code");
  out.Number(code);
}

}  // namespace

Programs::~Programs() {
  for (const Entry& e : entries_) CloseHandle(e.process);
}

HANDLE Programs::Find(long id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return e.process;
  return nullptr;
}

void Programs::Start(JsonWriter& out, const std::vector<std::wstring>& argv,
                     const std::wstring& logPath) {
  std::wstring commandLine;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    if (i) commandLine += L' ';
    commandLine += sd::win32::QuoteArgument(argv[i]);
  }
  // The program writes to a log of its own, never to the spy's line to the harness.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE log = CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  if (log == INVALID_HANDLE_VALUE || nul == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (log != INVALID_HANDLE_VALUE) CloseHandle(log);
    if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
    writeError(out, "cannot open the program's log", error);
    return;
  }
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = nul;
  si.hStdOutput = log;
  si.hStdError = log;
  PROCESS_INFORMATION pi = {};
  BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                nullptr, &si, &pi);
  DWORD error = GetLastError();
  CloseHandle(log);
  CloseHandle(nul);
  if (!started) {
    writeError(out, "cannot start the program", error);
    return;
  }
  CloseHandle(pi.hThread);
  long id = next_++;
  entries_.push_back({id, pi.hProcess});
  out.Key("ok");
  out.Flag(true);
  out.Key("id");
  out.Number(id);
  out.Key("pid");
  out.Number(pi.dwProcessId);
}

HANDLE Programs::Known(JsonWriter& out, long id) const {
  HANDLE process = Find(id);
  if (!process) writeError(out, "no such program", 0);
  return process;
}

void Programs::Status(JsonWriter& out, long id) {
  HANDLE process = Known(out, id);
  if (!process) return;
  bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  out.Key("ok");
  out.Flag(true);
  out.Key("running");
  out.Flag(!ended);
  if (ended) {
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    out.Key("exit_code");
    out.Number(code);
  }
}

void Programs::Stop(JsonWriter& out, long id) {
  HANDLE process = Known(out, id);
  if (!process) return;
  bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process, 259);
  out.Key("ok");
  out.Flag(true);
  out.Key("was_running");
  out.Flag(!ended);
}

}  // namespace spy
