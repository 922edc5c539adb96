// Sets a window's text from outside its program, as automation and dictation tools do: finds
// the top-level window of a class, walks down to a child by class names, and sends it
// WM_SETTEXT.
//   settext WINDOW_CLASS CHILD_CLASS[/CHILD_CLASS...] TEXT
// Prints what the window reads afterwards. Exit codes: 0 sent; 2 usage; 3 no such window; 4 the
// window did not answer.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT kTimeoutMs = 5000;

std::wstring textOf(HWND hwnd) {
  wchar_t buffer[512] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, kTimeoutMs, &copied))
    return L"";
  return std::wstring(buffer, copied);
}

HWND findPath(HWND top, const std::wstring& path) {
  HWND current = top;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    std::size_t slash = path.find(L'/', start);
    std::wstring cls = path.substr(start, slash == std::wstring::npos ? slash : slash - start);
    current = FindWindowExW(current, nullptr, cls.c_str(), nullptr);
    if (slash == std::wstring::npos) break;
    start = slash + 1;
  }
  return current;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputs("usage: settext WINDOW_CLASS CHILD_CLASS[/CHILD_CLASS...] TEXT\n", stderr);
    return 2;
  }
  HWND top = FindWindowW(argv[1], nullptr);
  HWND target = top ? findPath(top, argv[2]) : nullptr;
  if (!target) {
    std::fprintf(stderr, "settext: no window %ls with %ls\n", argv[1], argv[2]);
    return 3;
  }
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]),
                           SMTO_ABORTIFHUNG, kTimeoutMs, &result)) {
    std::fprintf(stderr, "settext: %ls of %ls did not answer\n", argv[2], argv[1]);
    return 4;
  }
  std::printf("settext: %ls of %ls now reads \"%ls\"\n", argv[2], argv[1], textOf(target).c_str());
  return 0;
}
