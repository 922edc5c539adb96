// A tiny window program that proves the end-to-end harness: a caption, a text, an enabled and a
// disabled button. "&Quit" (Alt+Q, a click or Enter) ends it with exit code 7. Its command line
// may give the window's left edge, so that a second one stands beside the first.
#include <windows.h>

#include <cwchar>

namespace {

constexpr int kQuitId = 101;
constexpr int kDisabledId = 102;
constexpr int kQuitExitCode = 7;

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      // IsDialogMessageW turns Enter into a WM_COMMAND that carries IDOK when the window names no
      // default button, so both IDs have to end the program.
      if (LOWORD(wParam) == kQuitId || LOWORD(wParam) == IDOK) PostQuitMessage(kQuitExitCode);
      return 0;
    // Closing by the frame gives 0, which a harness can tell from the 7 of the button.
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
  int left = *commandLine ? static_cast<int>(std::wcstol(commandLine, nullptr, 10)) : 100;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"HarnessSmoke";
  RegisterClassW(&wc);

  HWND hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, L"HarnessSmoke", L"Harness Smoke",
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, left, 100, 320, 160, nullptr,
                              nullptr, instance, nullptr);
  CreateWindowExW(0, L"STATIC", L"Hello from the harness", WS_CHILD | WS_VISIBLE, 12, 12, 280, 20,
                  hwnd, nullptr, instance, nullptr);
  HWND quit =
      CreateWindowExW(0, L"BUTTON", L"&Quit", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                      12, 60, 90, 26, hwnd, reinterpret_cast<HMENU>(kQuitId), instance, nullptr);
  CreateWindowExW(0, L"BUTTON", L"Disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP, 120,
                  60, 90, 26, hwnd, reinterpret_cast<HMENU>(kDisabledId), instance, nullptr);
  ShowWindow(hwnd, show);
  SetFocus(quit);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
