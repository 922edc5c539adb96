// The window and font calls of platform/winapi.h, recorded on the test desktop.
#include <cstring>

#include "platform/headless/desktop.h"

namespace sd::headless {

// Position and size are ignored; the topmost change is recorded even for an unknown handle, and
// the result tells whether the window exists.
BOOL Desktop::SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  (void)x, (void)y, (void)cx, (void)cy;
  RecordTopmost(wnd, insertAfter, flags);
  return Window(wnd) ? 1 : 0;
}

int Desktop::GetSystemMetrics(int index) {
  if (index == SM_CXSCREEN) return ScreenWidth();
  if (index == SM_CYSCREEN) return ScreenHeight();
  return 0;
}

BOOL Desktop::UpdateWindow(HWND wnd) {
  RecordUpdate(wnd);
  return Window(wnd) ? 1 : 0;
}

bool Desktop::DescribeFont(HGDIOBJ object, LOGFONT& out) {
  const LOGFONT* lf = gdi_.Find(object);
  if (!lf) return false;
  std::memcpy(&out, lf, sizeof(LOGFONT));
  return true;
}

HFONT Desktop::MakeFont(const LOGFONT& font) {
  return gdi_.CreateFont(font);
}

// Returns the font that was selected, so that the caller can put it back. An unknown context or
// object gives 0 and leaves the selection as it was; the objects known here are the fonts in the
// GDI table.
HGDIOBJ Desktop::SelectObject(HDC dc, HGDIOBJ object) {
  Context* context = gdi_.FindContext(dc);
  if (!context || !gdi_.Find(object)) return 0;
  HGDIOBJ previous = context->font;
  context->font = object;
  return previous;
}

BOOL Desktop::DeleteObject(HGDIOBJ object) {
  return gdi_.Delete(object) ? 1 : 0;
}

}  // namespace sd::headless
