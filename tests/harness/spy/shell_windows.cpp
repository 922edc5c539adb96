#include "shell_windows.h"

#include <windows.h>

#include <tlhelp32.h>

#include <vector>

namespace spy {
namespace {

BOOL CALLBACK countVisible(HWND hwnd, LPARAM param) {
  auto* counts = reinterpret_cast<std::vector<std::pair<DWORD, int>>*>(param);
  if (!IsWindowVisible(hwnd)) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  for (auto& c : *counts)
    if (c.first == pid) ++c.second;
  return TRUE;
}

}  // namespace

void WriteShellProcesses(JsonWriter& out) {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  std::vector<PROCESSENTRY32W> entries;
  if (snap != INVALID_HANDLE_VALUE) {
    PROCESSENTRY32W e = {};
    e.dwSize = sizeof e;
    for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e))
      entries.push_back(e);
    CloseHandle(snap);
  }
  DWORD desktop = 0;
  for (const PROCESSENTRY32W& e : entries)
    if (e.th32ProcessID == GetCurrentProcessId()) desktop = e.th32ParentProcessID;

  std::vector<std::pair<DWORD, int>> windows;
  std::vector<DWORD> parents;
  for (const PROCESSENTRY32W& e : entries)
    if (_wcsicmp(e.szExeFile, L"explorer.exe") == 0 && e.th32ProcessID != desktop) {
      windows.push_back({e.th32ProcessID, 0});
      parents.push_back(e.th32ParentProcessID);
    }
  EnumWindows(countVisible, reinterpret_cast<LPARAM>(&windows));

  out.Key("ok");
  out.Flag(true);
  out.Key("processes");
  out.BeginArray();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    auto [pid, visible] = windows[i];
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!process) continue;  // gone meanwhile
    bool gone = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    bool idle = !gone && WaitForInputIdle(process, 0) == 0;
    CloseHandle(process);
    if (gone) continue;
    out.BeginObject();
    out.Key("pid");
    out.Number(pid);
    out.Key("idle");
    out.Flag(idle);
    out.Key("windows");
    out.Number(visible);
    // Program Manager runs inside the desktop's process and starts each group's window from
    // there. An explorer that another process started (Wine starts one for any desktop that has
    // none, a service's say) shows no group, and may never have a window on this desktop.
    out.Key("group");
    out.Flag(parents[i] == desktop);
    out.EndObject();
  }
  out.EndArray();
}

}  // namespace spy
