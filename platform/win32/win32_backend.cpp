#include "platform/win32/win32_backend.h"

#include "platform/forms.h"
#include "platform/win32/com_apartment.h"
#include "platform/win32/wide.h"
#include "platform/win32/ws_canvas.h"
#include "platform/win32/ws_cursor.h"
#include "platform/win32/ws_extctrls.h"
#include "platform/win32/ws_forms.h"
#include "platform/win32/ws_stdctrls.h"

namespace sd {

std::unique_ptr<Backend> CreateBackend() {
  return std::make_unique<win32::Win32Backend>();
}

}  // namespace sd

namespace sd::win32 {

Win32Backend::Win32Backend() = default;

Win32Backend::~Win32Backend() {
  if (appWindow_) DestroyWindow(appWindow_);
  EndOle();
  // The single-instance lock stays held until the process ends.
}

std::unique_ptr<FormPeer> Win32Backend::CreateFormPeer(TCustomForm& form) {
  // With the first form, ahead of the installation's hourglass; a run that shows no form
  // never loads a cursor, which under Wine would start the display driver.
  PreloadScreenCursor(crHourGlass);
  // Every other form is owned by the main form, so that it stays in front of it even when the
  // main form is in the topmost band.
  ::HWND owner = nullptr;
  if (mainForm_ && mainForm_ != &form && mainForm_->HandleAllocated())
    owner = reinterpret_cast<::HWND>(mainForm_->Handle());
  auto peer = MakeFormPeer(form, owner);
  // Forms whose windows were made before the main form's are owned by it now.
  if (&form == mainForm_ && Screen) {
    ::HWND main = reinterpret_cast<::HWND>(peer->Handle());
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* other = Screen->Forms(i);
      if (other != &form && other->HandleAllocated())
        SetWindowLongPtrW(reinterpret_cast<::HWND>(other->Handle()), GWLP_HWNDPARENT,
                          reinterpret_cast<LONG_PTR>(main));
    }
  }
  return peer;
}

std::unique_ptr<WindowPeer> Win32Backend::CreateControlPeer(TWinControl& control) {
  if (auto peer = MakeStdControlPeer(control)) return peer;
  return MakeCustomControlPeer(control);
}

::HWND Win32Backend::appWindow() {
  if (appWindow_) return appWindow_;
  static const wchar_t kClass[] = L"TApplication";
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);
  // Hidden, and in the topmost band: a message box it owns (the only window of a refused
  // second start) is then not buried under another instance's topmost windows.
  std::wstring title = Widen(Application ? Application->Title() : std::string());
  appWindow_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, title.c_str(), WS_POPUP, 0,
                               0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  return appWindow_;
}

sd::HWND Win32Backend::ApplicationWindow() {
  return reinterpret_cast<sd::HWND>(appWindow());
}

int Win32Backend::ScreenWidth() {
  return ::GetSystemMetrics(SM_CXSCREEN);
}
int Win32Backend::ScreenHeight() {
  return ::GetSystemMetrics(SM_CYSCREEN);
}

// The screen's own density when the program declares itself aware of it; otherwise Windows
// answers 96 and stretches the program's windows itself.
int Win32Backend::ScreenPixelsPerInch() {
  if (pixelsPerInch_ > 0) return pixelsPerInch_;
  ::HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  pixelsPerInch_ = dpi > 0 ? dpi : 96;
  return pixelsPerInch_;
}

void Win32Backend::SetCursor(int cursor) {
  SetScreenCursor(cursor);
}

std::uint32_t Win32Backend::SysColor(int index) {
  return GetSysColor(index);
}

TRect Win32Backend::FrameInsets(const TCustomForm& form) {
  FormStyles s = StylesOf(form);
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, s.style, FALSE, s.exStyle);
  return {-r.left, -r.top, r.right, r.bottom};
}

TSize Win32Backend::MeasureText(const TFont& font, const std::string& text, int maxWidth,
                                bool wrap) {
  ::HDC dc = GetDC(nullptr);
  ::HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<::HGDIOBJ>(font.Handle()));
  std::wstring w = Widen(text);
  RECT r{0, 0, wrap ? maxWidth : 0, 0};
  UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE);
  // An empty text still has a line's height.
  if (w.empty()) w = L" ";
  DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &r, flags);
  ::SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {text.empty() ? 0 : r.right - r.left, r.bottom - r.top};
}

int Win32Backend::MessageBox(sd::HWND owner, const std::string& text, const std::string& caption,
                             unsigned flags) {
  std::wstring t = Widen(text), c = Widen(caption);
  ::HWND hwnd = reinterpret_cast<::HWND>(owner);
  // While a form of ours is active, the box belongs to it, so that it shows in front of our
  // topmost windows and the form waits for it.
  if (Screen && Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated() &&
      hwnd == appWindow_)
    hwnd = reinterpret_cast<::HWND>(Screen->ActiveForm()->Handle());
  // A box that cannot be made gives 0 on Windows and -1 under Wine (its dialog's failure).
  int answer = MessageBoxW(hwnd, t.c_str(), c.c_str(), flags);
  return answer > 0 ? answer : 0;
}

}  // namespace sd::win32
