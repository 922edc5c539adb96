// Times an installer's pages from inside its Wine desktop, from the key that starts the install
// to the page that ends it. A low-level keyboard hook takes the time of the first key pressed as
// the key reaches Wine's input queue (whatever sends it: the bench types it through X); then,
// a millisecond at a time and with no message sent to the installer (its window thread may be
// busy in the install), it watches for every listed file to be in place at its size and for the
// final page: a visible top-level window of PAGE_CLASS, holding a visible window whose text is
// PAGE_TEXT when that is given. READY_FILE is written once the hook is in place: keys sent before
// it are not seen. RESULT_FILE gets
//   key VK            the virtual key that started the run
//   files SECONDS     the key to the last listed file in place
//   page SECONDS      the key to the final page shown
// FILE_LIST holds one file a line, "SIZE PATH", in the code page. TIMEOUT_SECONDS bounds the wait
// for the key, and from it the wait for the final page.
// Usage: pages_timer RESULT_FILE READY_FILE FILE_LIST TIMEOUT_SECONDS PAGE_CLASS [PAGE_TEXT]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "clock.h"

namespace {

struct Expected {
  std::wstring path;
  ULONGLONG size;
  bool there;
};

double key_time = -1;
DWORD key_code = 0;

LRESULT CALLBACK OnKey(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && key_time < 0 && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
    key_time = install_run::Now();
    key_code = reinterpret_cast<KBDLLHOOKSTRUCT*>(data)->vkCode;
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
  }
  return CallNextHookEx(nullptr, code, message, data);
}

bool ReadList(const wchar_t* path, std::vector<Expected>& files) {
  FILE* f = _wfopen(path, L"rb");
  if (!f) return false;
  char line[1024];
  while (std::fgets(line, sizeof line, f)) {
    char* rest = nullptr;
    unsigned long long size = std::strtoull(line, &rest, 10);
    if (rest == line || *rest != ' ') continue;
    std::string name(rest + 1);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    int n = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
    std::wstring wide(n > 0 ? n - 1 : 0, L'\0');
    MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide.data(), n);
    files.push_back({wide, size, false});
  }
  std::fclose(f);
  return !files.empty();
}

// Whether every file not yet seen is there now with its size.
bool AllThere(std::vector<Expected>& files) {
  bool all = true;
  for (Expected& e : files) {
    if (e.there) continue;
    WIN32_FILE_ATTRIBUTE_DATA data;
    e.there = GetFileAttributesExW(e.path.c_str(), GetFileExInfoStandard, &data) &&
              ((ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow) == e.size;
    all = all && e.there;
  }
  return all;
}

struct PageSearch {
  const wchar_t* cls;
  const wchar_t* text;  // nullptr: the class alone
  bool found;
};

// A window of another process gives its text without a message sent to it.
BOOL CALLBACK MatchText(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<PageSearch*>(param);
  wchar_t text[256];
  if (IsWindowVisible(child) && GetWindowTextW(child, text, 256) > 0 &&
      std::wcscmp(text, search->text) == 0) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK MatchPage(HWND top, LPARAM param) {
  auto* search = reinterpret_cast<PageSearch*>(param);
  wchar_t cls[256];
  if (!IsWindowVisible(top) || !GetClassNameW(top, cls, 256) || std::wcscmp(cls, search->cls))
    return TRUE;
  if (!search->text) {
    search->found = true;
  } else {
    EnumChildWindows(top, MatchText, param);
  }
  return !search->found;
}

bool PageShown(const wchar_t* cls, const wchar_t* text) {
  PageSearch search{cls, text, false};
  EnumWindows(MatchPage, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 6 || argc > 7) {
    std::fputs(
        "usage: pages_timer RESULT_FILE READY_FILE FILE_LIST TIMEOUT_SECONDS PAGE_CLASS "
        "[PAGE_TEXT]\n",
        stderr);
    return 2;
  }
  double timeout = std::wcstod(argv[4], nullptr);
  const wchar_t* page_class = argv[5];
  const wchar_t* page_text = argc == 7 ? argv[6] : nullptr;
  std::vector<Expected> files;
  if (!ReadList(argv[3], files)) {
    std::fprintf(stderr, "pages_timer: no files listed in %ls\n", argv[3]);
    return 2;
  }
  if (AllThere(files) || PageShown(page_class, page_text)) {
    std::fputs("pages_timer: the files or the final page are there before the key\n", stderr);
    return 2;
  }
  for (Expected& e : files) e.there = false;

  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, OnKey, GetModuleHandleW(nullptr), 0);
  if (!hook) {
    std::fprintf(stderr, "pages_timer: no keyboard hook (error %lu)\n", GetLastError());
    return 1;
  }
  if (!install_run::WriteResult(argv[2], "ready\n")) {
    std::fputs("pages_timer: cannot write the ready file\n", stderr);
    return 4;
  }
  // The hook is called inside this thread's message wait.
  double deadline = install_run::Now() + timeout;
  while (key_time < 0 && install_run::Now() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  UnhookWindowsHookEx(hook);
  if (key_time < 0) {
    std::fprintf(stderr, "pages_timer: no key within %.0f s\n", timeout);
    return 3;
  }

  // The final page comes after the files: until they are all there it is looked for only now
  // and then, so that the watch takes little from the install it times.
  double files_at = -1, page_at = -1, page_looked = key_time;
  deadline = key_time + timeout;
  while (page_at < 0) {
    double now = install_run::Now();
    if (files_at < 0 && AllThere(files)) files_at = now - key_time;
    if (files_at >= 0 || now - page_looked > 0.1) {
      page_looked = now;
      if (PageShown(page_class, page_text)) page_at = now - key_time;
    }
    if (page_at < 0 && now > deadline) {
      std::fprintf(stderr, "pages_timer: no final page within %.0f s of the key\n", timeout);
      return 3;
    }
    if (page_at < 0) Sleep(1);
  }
  if (files_at < 0) {
    for (const Expected& e : files)
      if (!e.there) std::fprintf(stderr, "pages_timer: %ls is not in place\n", e.path.c_str());
    std::fputs("pages_timer: the final page came without every file in place\n", stderr);
    return 3;
  }

  char text[128];
  std::snprintf(text, sizeof text, "key %lu\nfiles %.6f\npage %.6f\n", key_code, files_at, page_at);
  if (!install_run::WriteResult(argv[1], text)) {
    std::fprintf(stderr, "pages_timer: cannot write %ls\n", argv[1]);
    return 4;
  }
  return 0;
}
