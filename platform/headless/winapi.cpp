// The Win32 calls of platform/winapi.h, recorded on the test desktop.
#include "platform/winapi.h"

#include <cstring>

#include "platform/headless/desktop.h"

namespace sd {

using headless::CurrentDesktop;

BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  (void)x, (void)y, (void)cx, (void)cy;
  CurrentDesktop().RecordTopmost(wnd, insertAfter, flags);
  return CurrentDesktop().Window(wnd) ? 1 : 0;
}

int GetSystemMetrics(int index) {
  auto& d = CurrentDesktop();
  if (index == SM_CXSCREEN) return d.ScreenWidth();
  if (index == SM_CYSCREEN) return d.ScreenHeight();
  return 0;
}

BOOL UpdateWindow(HWND wnd) {
  CurrentDesktop().RecordUpdate(wnd);
  return CurrentDesktop().Window(wnd) ? 1 : 0;
}

int GetObject(HGDIOBJ object, int size, void* out) {
  const LOGFONT* lf = CurrentDesktop().Gdi().Find(object);
  if (!lf || !out || size < static_cast<int>(sizeof(LOGFONT))) return 0;
  std::memcpy(out, lf, sizeof(LOGFONT));
  return static_cast<int>(sizeof(LOGFONT));
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return 0;
  return CurrentDesktop().Gdi().CreateFont(*font);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  auto& gdi = CurrentDesktop().Gdi();
  headless::Context* context = gdi.FindContext(dc);
  if (!context || !gdi.Find(object)) return 0;
  HGDIOBJ previous = context->font;
  context->font = object;
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
  return CurrentDesktop().Gdi().Delete(object) ? 1 : 0;
}

}  // namespace sd
