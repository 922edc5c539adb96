#include "window_report.h"

#include <tlhelp32.h>

#include <map>
#include <string>
#include <vector>

#include "accessibility_report.h"

namespace spy {
namespace {

// How long a window's thread may take to answer before it counts as busy for the rest of the
// report. A program in a long handler (the install run) answers no messages; its windows are
// then reported from what the system keeps, without waiting on them again.
constexpr UINT kAnswerMs = 500;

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
  out.beginArray();
  out.number(r.left);
  out.number(r.top);
  out.number(r.right);
  out.number(r.bottom);
  out.endArray();
}

struct Focus {
  HWND active = nullptr;
  HWND focus = nullptr;
};

// The focus belongs to the thread of the foreground window, which is another process.
Focus foregroundFocus() {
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

BOOL CALLBACK collect(HWND hwnd, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

void writeChildren(JsonWriter& out, HWND parent, HWND focus, Threads& threads) {
  std::vector<HWND> children;
  EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&children));
  out.beginArray();
  for (HWND child : children) {
    LONG style = GetWindowLongW(child, GWL_STYLE);
    RECT r;
    GetWindowRect(child, &r);
    out.beginObject();
    out.key("hwnd");
    writeHandle(out, child);
    out.key("parent");
    writeHandle(out, GetParent(child));
    out.key("class");
    out.value(className(child));
    out.key("text");
    out.value(windowText(child, threads));
    out.key("id");
    out.number(GetDlgCtrlID(child));
    out.key("visible");
    out.flag(IsWindowVisible(child));
    out.key("enabled");
    out.flag(IsWindowEnabled(child));
    out.key("focus");
    out.flag(child == focus);
    out.key("style");
    out.number(static_cast<std::uint32_t>(style));
    out.key("rect");
    writeRect(out, r);
    out.endObject();
  }
  out.endArray();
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

  out.beginObject();
  out.key("hwnd");
  writeHandle(out, hwnd);
  out.key("z");
  out.number(z);
  out.key("pid");
  out.number(pid);
  out.key("class");
  out.value(className(hwnd));
  out.key("caption");
  out.value(windowText(hwnd, threads));
  out.key("owner");
  writeHandle(out, GetWindow(hwnd, GW_OWNER));
  out.key("visible");
  out.flag(visible);
  out.key("enabled");
  out.flag(IsWindowEnabled(hwnd));
  out.key("topmost");
  out.flag((exStyle & WS_EX_TOPMOST) != 0);
  out.key("maximized");
  out.flag(IsZoomed(hwnd));
  out.key("active");
  out.flag(hwnd == focus.active);
  out.key("style");
  out.number(static_cast<std::uint32_t>(style));
  out.key("exstyle");
  out.number(static_cast<std::uint32_t>(exStyle));
  out.key("rect");
  writeRect(out, r);
  out.key("client");
  out.beginArray();
  out.number(client.right);
  out.number(client.bottom);
  out.endArray();
  out.key("children");
  writeChildren(out, hwnd, focus.focus, threads);
  out.key("busy");
  out.flag(threads.busy(hwnd));
  // The screen-reader tree needs answers from the window's own thread, so it is read only
  // while that thread answers. The shell's windows are left out: their proxies send messages
  // without a time-out, and no test reads them.
  if (visible && options.accessibility && !threads.busy(hwnd) && !threads.shell(hwnd)) {
    out.key("accessible");
    writeAccessibility(out, hwnd);
  }
  out.endObject();
}

}  // namespace

void writeHandle(JsonWriter& out, HWND hwnd) {
  if (!hwnd) {
    out.null();
    return;
  }
  char buf[24];
  wsprintfA(buf, "0x%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
  out.value(buf);
}

void writeWindowReport(JsonWriter& out, const ReportOptions& options) {
  std::vector<HWND> windows;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
  Focus focus = foregroundFocus();
  DWORD self = GetCurrentProcessId();
  Threads threads;

  out.beginObject();
  out.key("foreground");
  writeHandle(out, GetForegroundWindow());
  out.key("active");
  writeHandle(out, focus.active);
  out.key("focus");
  writeHandle(out, focus.focus);
  out.key("windows");
  out.beginArray();
  int z = 0;
  for (HWND hwnd : windows) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == self) continue;
    if (!options.includeHidden && !IsWindowVisible(hwnd)) continue;
    writeTopLevel(out, hwnd, z++, focus, options, threads);
  }
  out.endArray();
  out.endObject();
}

}  // namespace spy
