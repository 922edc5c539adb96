// The end-to-end tests' eyes inside a Wine session, started once per session as the program of
// its desktop (`wine explorer /desktop=NAME,WxH spy.exe serve`), so that it lives exactly as
// long as the desktop and sees its windows. It answers requests on standard input, one line
// each (see request_line.h), with one line "@spy ID JSON" on standard output:
//   windows [all] [noacc]   the desktop's top-level windows (window_report.h)
//   keys                    the active window and its process's X windows (key_target.h)
//   progman                 whether Program Manager answers DDE (progman_check.h)
//   shell                   the processes of Program Manager's group windows (shell_windows.h)
//   link PATH               a link file read through the shell's link interface (shell_link.h)
//   start LOG PROGRAM ARGS  start a program on the desktop, its output into LOG (programs.h)
//   status ID / stop ID     a started program's exit code / end it
//   quit
// Its first line, "@spy 0 {...}", says that it runs: its desktop and the host's process id,
// by which the harness ends it if it ever stops answering.
#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "command_channel.h"
#include "json_writer.h"
#include "key_target.h"
#include "progman_check.h"
#include "programs.h"
#include "request_line.h"
#include "shell_link.h"
#include "shell_windows.h"
#include "window_report.h"

namespace {

// The host's id of this process: under Wine, Z:\proc\self is the Linux process itself.
long hostPid() {
  HANDLE f = CreateFileW(L"Z:\\proc\\self\\stat", GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 0;
  char buf[32] = {};
  DWORD got = 0;
  ReadFile(f, buf, sizeof buf - 1, &got, nullptr);
  CloseHandle(f);
  return std::strtol(buf, nullptr, 10);
}

std::wstring desktopName() {
  wchar_t name[256] = {};
  GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof name,
                            nullptr);
  return name;
}

void errorAnswer(spy::JsonWriter& out, const char* text) {
  out.Key("ok");
  out.Flag(false);
  out.Key("error");
  out.Value(text);
}

// Runs one request; false once the harness said quit.
bool handle(const spy::Request& r, spy::Programs& programs, spy::JsonWriter& out) {
  out.BeginObject();
  if (r.op == "windows") {
    spy::ReportOptions options;
    bool ok = true;
    for (const std::wstring& a : r.args) {
      if (a == L"all")
        options.includeHidden = true;
      else if (a == L"noacc")
        options.accessibility = false;
      else
        ok = false;
    }
    if (ok) {
      out.Key("ok");
      out.Flag(true);
      out.Key("report");
      spy::WriteWindowReport(out, options);
    } else {
      errorAnswer(out, "windows takes only all and noacc");
    }
  } else if (r.op == "keys") {
    spy::WriteKeyTarget(out);
  } else if (r.op == "progman") {
    spy::CheckProgman(out);
  } else if (r.op == "shell") {
    spy::WriteShellProcesses(out);
  } else if (r.op == "link" && r.args.size() == 1) {
    spy::WriteShellLink(out, r.args[0]);
  } else if (r.op == "start" && r.args.size() >= 2) {
    programs.Start(out, {r.args.begin() + 1, r.args.end()}, r.args[0]);
  } else if ((r.op == "status" || r.op == "stop") && r.args.size() == 1) {
    long id = std::wcstol(r.args[0].c_str(), nullptr, 10);
    if (r.op == "status")
      programs.Status(out, id);
    else
      programs.Stop(out, id);
  } else if (r.op == "quit") {
    out.Key("ok");
    out.Flag(true);
    out.EndObject();
    return false;
  } else {
    errorAnswer(out, "unknown request");
  }
  out.EndObject();
  return true;
}

int serve() {
  // Our line to the harness is for us alone: programs we start get logs of their own.
  SetHandleInformation(GetStdHandle(STD_INPUT_HANDLE), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(GetStdHandle(STD_OUTPUT_HANDLE), HANDLE_FLAG_INHERIT, 0);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  spy::CommandChannel channel;
  spy::Programs programs;
  {
    spy::JsonWriter hello;
    hello.BeginObject();
    hello.Key("ok");
    hello.Flag(true);
    hello.Key("desktop");
    hello.Value(desktopName());
    hello.Key("pid");
    hello.Number(hostPid());
    hello.EndObject();
    spy::CommandChannel::Answer(0, hello.Text());
  }
  HANDLE event = channel.Event();
  for (bool running = true; running;) {
    DWORD woke = MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0 + 1) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      continue;
    }
    std::string line;
    bool ended = false;
    while (running && channel.Take(line, ended)) {
      spy::Request request;
      spy::JsonWriter out;
      if (!spy::ParseRequest(line, request)) {
        out.BeginObject();
        errorAnswer(out, "a request is ID OP [HEXARG ...]");
        out.EndObject();
        spy::CommandChannel::Answer(0, out.Text());
        continue;
      }
      running = handle(request, programs, out);
      spy::CommandChannel::Answer(request.id, out.Text());
    }
    if (ended) running = false;
  }
  CoUninitialize();
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"serve") return serve();
  std::fputs("usage: spy serve   (started by the harness; requests on standard input)\n", stderr);
  return 2;
}
