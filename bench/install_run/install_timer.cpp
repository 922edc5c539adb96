// Times setup.exe's installation run from inside its Wine desktop: waits for the install page
// to be up with the focus on Next, clicks Next, and watches, a millisecond at a time, for the
// last installed file to appear and for the page to close. Writes both times to RESULT_FILE:
//   copied SECONDS   click to the last file in place (the copy phase)
//   closed SECONDS   click to the page hidden (copy phase and Program Manager registration)
// Usage: install_timer RESULT_FILE LAST_FILE [TIMEOUT_SECONDS]
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "clock.h"

namespace {

constexpr wchar_t kPageClass[] = L"TInstallForm";
constexpr wchar_t kNextCaption[] = L"&Next >";

struct ChildSearch {
  const wchar_t* text;
  HWND found;
};

BOOL CALLBACK MatchChild(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  wchar_t text[64];
  if (GetWindowTextW(child, text, 64) > 0 && std::wcscmp(text, search->text) == 0) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

// The page, once it is visible, enabled, in front and has the focus on Next: the state in
// which a person's click starts the run at once.
bool PageReady(HWND& page, HWND& next) {
  page = FindWindowW(kPageClass, nullptr);
  if (!page || !IsWindowVisible(page) || !IsWindowEnabled(page)) return false;
  if (GetForegroundWindow() != page) return false;
  ChildSearch search{kNextCaption, nullptr};
  EnumChildWindows(page, MatchChild, reinterpret_cast<LPARAM>(&search));
  next = search.found;
  if (!next || !IsWindowEnabled(next)) return false;
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(page, nullptr), &info) && info.hwndFocus == next;
}

bool Exists(const wchar_t* path) {
  return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: install_timer RESULT_FILE LAST_FILE [TIMEOUT_SECONDS]\n");
    return 2;
  }
  const wchar_t* result_file = argv[1];
  const wchar_t* last_file = argv[2];
  double timeout = argc == 4 ? std::wcstod(argv[3], nullptr) : 120.0;
  if (Exists(last_file)) {
    std::fprintf(stderr, "install_timer: %ls exists before the run; remove it first\n", last_file);
    return 2;
  }

  HWND page = nullptr, next = nullptr;
  double deadline = install_run::Now() + timeout;
  while (!PageReady(page, next)) {
    if (install_run::Now() > deadline) {
      std::fprintf(stderr, "install_timer: no install page with the focus on Next\n");
      return 1;
    }
    Sleep(1);
  }

  // Posted, so that the click waits in the page's queue like a person's and this thread goes
  // straight on to watching.
  double start = install_run::Now();
  PostMessageW(next, BM_CLICK, 0, 0);
  double copied = -1, closed = -1;
  deadline = start + timeout;
  while (closed < 0) {
    double now = install_run::Now();
    if (copied < 0 && Exists(last_file)) copied = now - start;
    if (!IsWindow(page) || !IsWindowVisible(page)) closed = now - start;
    if (now > deadline) {
      std::fprintf(stderr, "install_timer: the page did not close within %.0f s\n", timeout);
      return 3;
    }
    if (closed < 0) Sleep(1);
  }
  if (copied < 0) {
    std::fprintf(stderr, "install_timer: the page closed without %ls in place\n", last_file);
    return 3;
  }

  char text[96];
  std::snprintf(text, sizeof text, "copied %.6f\nclosed %.6f\n", copied, closed);
  if (!install_run::WriteResult(result_file, text)) {
    std::fprintf(stderr, "install_timer: cannot write %ls\n", result_file);
    return 4;
  }
  return 0;
}
