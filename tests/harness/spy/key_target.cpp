#include "key_target.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "window_report.h"

namespace spy {
namespace {

struct ProcessWindows {
  DWORD pid;
  std::vector<std::uint32_t> xWindows;
};

BOOL CALLBACK collectXWindows(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<ProcessWindows*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  std::uint32_t x = XWindow(hwnd);
  if (pid == found->pid && x) found->xWindows.push_back(x);
  return TRUE;
}

}  // namespace

void WriteKeyTarget(JsonWriter& out) {
  HWND active = ForegroundFocus().active;
  out.Key("ok");
  out.Flag(true);
  out.Key("active");
  if (!active) {
    out.Null();
    out.Key("x_windows");
    out.BeginArray();
    out.EndArray();
    return;
  }
  ProcessWindows own = {0, {}};
  GetWindowThreadProcessId(active, &own.pid);
  wchar_t text[256] = {};
  out.BeginObject();
  out.Key("hwnd");
  WriteHandle(out, active);
  out.Key("pid");
  out.Number(own.pid);
  out.Key("class");
  GetClassNameW(active, text, 256);
  out.Value(text);
  out.Key("caption");
  // For a window of another process, GetWindowText sends nothing.
  GetWindowTextW(active, text, 256);
  out.Value(text);
  out.Key("visible");
  out.Flag(IsWindowVisible(active));
  out.Key("busy");
  DWORD_PTR ignored = 0;
  out.Flag(SendMessageTimeoutW(active, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerMs,
                               &ignored) == 0);
  out.Key("x_window");
  out.Number(XWindow(active));
  out.EndObject();
  EnumWindows(collectXWindows, reinterpret_cast<LPARAM>(&own));
  out.Key("x_windows");
  out.BeginArray();
  for (std::uint32_t x : own.xWindows) out.Number(x);
  out.EndArray();
}

}  // namespace spy
