#include "window_report.h"

#include <tlhelp32.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "accessibility_report.h"

namespace spy {
namespace {

// How long one window's screen-reader tree may take; setup's pages take about half a second.
constexpr DWORD kAccessibilityMs = 5000;

std::wstring className(HWND hwnd) {
  wchar_t buf[256] = {};
  GetClassNameW(hwnd, buf, 256);
  return buf;
}

// One report's knowledge of the threads it asked, and of which processes are the shell's.
class Threads {
 public:
  Threads() { findShell(); }

  bool busy(HWND hwnd) {
    DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
    auto it = busy_.find(thread);
    if (it != busy_.end()) return it->second;
    DWORD_PTR ignored = 0;
    bool answered = SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                        kAnswerMs, &ignored) != 0;
    busy_[thread] = !answered;
    return !answered;
  }
  void markBusy(HWND hwnd) { busy_[GetWindowThreadProcessId(hwnd, nullptr)] = true; }

  bool shell(HWND hwnd) const {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    for (DWORD s : shell_)
      if (s == pid) return true;
    return false;
  }

 private:
  void findShell() {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W e = {};
    e.dwSize = sizeof e;
    for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e))
      if (_wcsicmp(e.szExeFile, L"explorer.exe") == 0) shell_.push_back(e.th32ProcessID);
    CloseHandle(snap);
  }

  std::map<DWORD, bool> busy_;
  std::vector<DWORD> shell_;
};

// WM_GETTEXT while the window's thread answers (edits and combo boxes keep their text only
// there); otherwise the text the system keeps for the window, which needs no answer.
std::wstring windowText(HWND hwnd, Threads& threads) {
  if (!threads.busy(hwnd)) {
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &length)) {
      std::wstring text(length + 1, L'\0');
      DWORD_PTR copied = 0;
      if (SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                              SMTO_ABORTIFHUNG, kAnswerMs, &copied)) {
        text.resize(copied);
        return text;
      }
    }
    threads.markBusy(hwnd);
  }
  // For a window of another process, GetWindowText sends nothing.
  wchar_t buf[1024] = {};
  GetWindowTextW(hwnd, buf, 1024);
  return buf;
}

void writeRect(JsonWriter& out, const RECT& r) {
  out.BeginArray();
  out.Number(r.left);
  out.Number(r.top);
  out.Number(r.right);
  out.Number(r.bottom);
  out.EndArray();
}

BOOL CALLBACK collect(HWND hwnd, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

void writeChildren(JsonWriter& out, HWND parent, HWND focus, Threads& threads) {
  std::vector<HWND> children;
  EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&children));
  out.BeginArray();
  for (HWND child : children) {
    LONG style = GetWindowLongW(child, GWL_STYLE);
    RECT r;
    GetWindowRect(child, &r);
    out.BeginObject();
    out.Key("hwnd");
    WriteHandle(out, child);
    out.Key("parent");
    WriteHandle(out, GetParent(child));
    out.Key("class");
    out.Value(className(child));
    out.Key("text");
    out.Value(windowText(child, threads));
    out.Key("id");
    out.Number(GetDlgCtrlID(child));
    out.Key("visible");
    out.Flag(IsWindowVisible(child));
    out.Key("enabled");
    out.Flag(IsWindowEnabled(child));
    out.Key("focus");
    out.Flag(child == focus);
    out.Key("style");
    out.Number(static_cast<std::uint32_t>(style));
    out.Key("rect");
    writeRect(out, r);
    out.EndObject();
  }
  out.EndArray();
}

void writeTopLevel(JsonWriter& out, HWND hwnd, int z, const Focus& focus,
                   const ReportOptions& options, Threads& threads) {
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  RECT r, client;
  GetWindowRect(hwnd, &r);
  GetClientRect(hwnd, &client);
  bool visible = IsWindowVisible(hwnd);

  out.BeginObject();
  out.Key("hwnd");
  WriteHandle(out, hwnd);
  out.Key("z");
  out.Number(z);
  out.Key("pid");
  out.Number(pid);
  out.Key("class");
  out.Value(className(hwnd));
  out.Key("caption");
  out.Value(windowText(hwnd, threads));
  out.Key("owner");
  WriteHandle(out, GetWindow(hwnd, GW_OWNER));
  out.Key("visible");
  out.Flag(visible);
  out.Key("enabled");
  out.Flag(IsWindowEnabled(hwnd));
  out.Key("topmost");
  out.Flag((exStyle & WS_EX_TOPMOST) != 0);
  out.Key("maximized");
  out.Flag(IsZoomed(hwnd));
  out.Key("active");
  out.Flag(hwnd == focus.active);
  out.Key("x_window");
  out.Number(XWindow(hwnd));
  out.Key("style");
  out.Number(static_cast<std::uint32_t>(style));
  out.Key("exstyle");
  out.Number(static_cast<std::uint32_t>(exStyle));
  out.Key("rect");
  writeRect(out, r);
  out.Key("client");
  out.BeginArray();
  out.Number(client.right);
  out.Number(client.bottom);
  out.EndArray();
  out.Key("children");
  writeChildren(out, hwnd, focus.focus, threads);
  out.Key("busy");
  out.Flag(threads.busy(hwnd));
  // The screen-reader tree needs answers from the window's own thread, so it is read only
  // while that thread answers. The shell's windows are left out: their proxies send messages
  // without a time-out, and no test reads them.
  if (visible && options.accessibility && !threads.busy(hwnd) && !threads.shell(hwnd)) {
    out.Key("accessible");
    WriteAccessibilityWithin(out, hwnd, kAccessibilityMs);
  }
  out.EndObject();
}

}  // namespace

Focus ForegroundFocus() {
  Focus f;
  HWND fg = GetForegroundWindow();
  if (!fg) return f;
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(fg, nullptr), &info)) {
    f.active = info.hwndActive;
    f.focus = info.hwndFocus;
  }
  return f;
}

std::uint32_t XWindow(HWND hwnd) {
  return static_cast<std::uint32_t>(
      reinterpret_cast<std::uintptr_t>(GetPropA(hwnd, "__wine_x11_whole_window")));
}

void WriteHandle(JsonWriter& out, HWND hwnd) {
  if (!hwnd) {
    out.Null();
    return;
  }
  char buf[24];
  wsprintfA(buf, "0x%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
  out.Value(buf);
}

void WriteWindowReport(JsonWriter& out, const ReportOptions& options) {
  std::vector<HWND> windows;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
  Focus focus = ForegroundFocus();
  DWORD self = GetCurrentProcessId();
  Threads threads;

  out.BeginObject();
  out.Key("foreground");
  WriteHandle(out, GetForegroundWindow());
  out.Key("active");
  WriteHandle(out, focus.active);
  out.Key("focus");
  WriteHandle(out, focus.focus);
  out.Key("windows");
  out.BeginArray();
  int z = 0;
  for (HWND hwnd : windows) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == self) continue;
    if (!options.includeHidden && !IsWindowVisible(hwnd)) continue;
    writeTopLevel(out, hwnd, z++, focus, options, threads);
  }
  out.EndArray();
  out.EndObject();
}

}  // namespace spy
