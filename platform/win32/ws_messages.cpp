// The message loops: the application's, a modal form's, and ProcessMessages. All three give a
// form's dialog keys (Tab, Alt+accelerator, Enter, Esc, Space, the arrows) to the core before
// the system sees them; what the core does not use (an edit's arrows) goes on to the window.
// No loop calls IsDialogMessage, so the system's dialog manager never moves the focus.
#include "platform/win32/system_headers.h"

#include "platform/forms.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/ws_window.h"

namespace sd::win32 {
namespace {

// After the core used an Alt combination, the release of Alt must not reach DefWindowProc: it
// would open the system menu as if Alt had been pressed alone.
bool swallowAltRelease = false;

Win32Window* formWindowOf(::HWND hwnd) {
  Win32Window* w = Win32Window::FromHandle(GetAncestor(hwnd, GA_ROOT));
  return w && dynamic_cast<TCustomForm*>(&w->Control()) ? w : nullptr;
}

// Bit 30 of a key message is the key's state before it: down means an auto-repeat. A key whose
// press is older than the form's showing was meant for what was there before.
TCustomForm::KeyOrigin originOf(const MSG& msg, const Win32Window& form) {
  if (msg.lParam & (1 << 30)) return TCustomForm::KeyOrigin::Repeated;
  if (static_cast<LONG>(msg.time - form.ShownAt()) < 0)
    return TCustomForm::KeyOrigin::HeldFromBefore;
  return TCustomForm::KeyOrigin::Pressed;
}

bool isModifier(WPARAM key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LWIN || key == VK_RWIN;
}

// A drop-down list that is open keeps Enter and Esc for itself.
bool comboListOpen(::HWND focus) {
  for (::HWND h = focus; h; h = GetParent(h)) {
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (lstrcmpiW(cls, L"COMBOBOX") == 0) return SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (!(GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return false;
}

// True when the message was a dialog key that the form used.
bool dialogKey(const MSG& msg) {
  if ((msg.message == WM_SYSKEYUP || msg.message == WM_KEYUP) && msg.wParam == VK_MENU &&
      swallowAltRelease) {
    swallowAltRelease = false;
    return true;
  }
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (isModifier(msg.wParam)) return false;
  Win32Window* window = formWindowOf(msg.hwnd);
  if (!window) return false;
  auto* form = static_cast<TCustomForm*>(&window->Control());
  TCustomForm::KeyOrigin origin = originOf(msg, *window);
  TShiftStates shift;
  if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
  bool alt = msg.message == WM_SYSKEYDOWN && (msg.lParam & (1 << 29));
  if (alt) shift.Include(ssAlt);
  if (alt && msg.wParam == VK_F4) return false;  // the system's close command
  if ((msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) && comboListOpen(msg.hwnd)) return false;
  bool used = false;
  Guarded("keyboard handling",
          [&] { used = form->DialogKey(static_cast<int>(msg.wParam), shift, origin); });
  if (used && alt) swallowAltRelease = true;
  return used;
}

void deliver(const MSG& msg) {
  if (dialogKey(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

bool terminated() {
  return Application && Application->Terminated();
}

}  // namespace

void Win32Backend::RunMessageLoop() {
  MSG msg;
  while (!terminated()) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) break;  // WM_QUIT, or an error
    deliver(msg);
  }
}

void Win32Backend::RunModal(TCustomForm& form) {
  MSG msg;
  while (form.ModalResult() == mrNone && !terminated()) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The quit request belongs to the outer loop.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    deliver(msg);
  }
}

void Win32Backend::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    deliver(msg);
  }
}

void Win32Backend::WakeUp() {
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

}  // namespace sd::win32
