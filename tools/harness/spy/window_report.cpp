#include "window_report.h"

#include <string>
#include <vector>

#include "accessibility_report.h"

namespace spy {
namespace {

std::wstring className(HWND hwnd) {
  wchar_t buf[256] = {};
  GetClassNameW(hwnd, buf, 256);
  return buf;
}

// WM_GETTEXT through SendMessageTimeout, so that a hung program cannot hang the spy.
std::wstring windowText(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
    return L"";
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, 2000, &copied))
    return L"";
  text.resize(copied);
  return text;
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

void writeChildren(JsonWriter& out, HWND parent, HWND focus) {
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
    out.value(windowText(child));
    out.key("id");
    out.number(GetDlgCtrlID(child));
    out.key("visible");
    out.flag(IsWindowVisible(child));
    out.key("enabled");
    out.flag(IsWindowEnabled(child));
    out.key("focus");
    out.flag(child == focus);
    out.key("style");
    out.number(static_cast<uint32_t>(style));
    out.key("rect");
    writeRect(out, r);
    out.endObject();
  }
  out.endArray();
}

void writeTopLevel(JsonWriter& out, HWND hwnd, int z, const Focus& focus,
                   const ReportOptions& options) {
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
  out.value(windowText(hwnd));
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
  out.number(static_cast<uint32_t>(style));
  out.key("exstyle");
  out.number(static_cast<uint32_t>(exStyle));
  out.key("rect");
  writeRect(out, r);
  out.key("client");
  out.beginArray();
  out.number(client.right);
  out.number(client.bottom);
  out.endArray();
  out.key("children");
  writeChildren(out, hwnd, focus.focus);
  if (visible && options.accessibility) {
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
    writeTopLevel(out, hwnd, z++, focus, options);
  }
  out.endArray();
  out.endObject();
}

}  // namespace spy
