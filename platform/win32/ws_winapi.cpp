// The window and font calls of platform/winapi.h, passed on to the system. Handles travel as
// integers.
#include "platform/win32/system_headers.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/wide.h"
#include "platform/win32/win32_backend.h"

namespace sd::win32 {
namespace {

::HWND wnd(HWND h) {
  // Plain HWND here is the integer handle of the sd namespace; ::HWND is the system's pointer
  // type.
  return reinterpret_cast<::HWND>(h);
}

LOGFONTW toSystem(const LOGFONT& f) {
  LOGFONTW w = {};
  w.lfHeight = f.lfHeight;
  w.lfWidth = f.lfWidth;
  w.lfEscapement = f.lfEscapement;
  w.lfOrientation = f.lfOrientation;
  w.lfWeight = f.lfWeight;
  w.lfItalic = f.lfItalic;
  w.lfUnderline = f.lfUnderline;
  w.lfStrikeOut = f.lfStrikeOut;
  w.lfCharSet = f.lfCharSet;
  w.lfOutPrecision = f.lfOutPrecision;
  w.lfClipPrecision = f.lfClipPrecision;
  w.lfQuality = f.lfQuality;
  w.lfPitchAndFamily = f.lfPitchAndFamily;
  // strnlen bounds the read, because a name that fills the whole array has no terminator.
  std::wstring face = Widen(std::string(f.lfFaceName, strnlen(f.lfFaceName, sizeof f.lfFaceName)));
  // LF_FACESIZE is 32, so a 40-character name is cut to 31 and the copy below writes 32 units with
  // the terminator, exactly filling the array.
  face.resize(std::min<size_t>(face.size(), LF_FACESIZE - 1));
  std::memcpy(w.lfFaceName, face.c_str(), (face.size() + 1) * sizeof(wchar_t));
  return w;
}

LOGFONT fromSystem(const LOGFONTW& w) {
  LOGFONT f;
  f.lfHeight = w.lfHeight;
  f.lfWidth = w.lfWidth;
  f.lfEscapement = w.lfEscapement;
  f.lfOrientation = w.lfOrientation;
  f.lfWeight = w.lfWeight;
  f.lfItalic = w.lfItalic;
  f.lfUnderline = w.lfUnderline;
  f.lfStrikeOut = w.lfStrikeOut;
  f.lfCharSet = w.lfCharSet;
  f.lfOutPrecision = w.lfOutPrecision;
  f.lfClipPrecision = w.lfClipPrecision;
  f.lfQuality = w.lfQuality;
  f.lfPitchAndFamily = w.lfPitchAndFamily;
  std::string face = Narrow(std::wstring_view(w.lfFaceName, wcsnlen(w.lfFaceName, LF_FACESIZE)));
  // The limit is the size of the destination array, less one byte for the terminator that c_str()
  // supplies.
  face.resize(std::min(face.size(), sizeof f.lfFaceName - 1));
  std::memcpy(f.lfFaceName, face.c_str(), face.size() + 1);
  return f;
}

}  // namespace

// Special values of insertAfter, such as -1 for HWND_TOPMOST, survive the cast unchanged.
BOOL Win32Backend::SetWindowPos(HWND w, HWND insertAfter, int x, int y, int cx, int cy,
                                UINT flags) {
  return ::SetWindowPos(wnd(w), wnd(insertAfter), x, y, cx, cy, flags);
}

int Win32Backend::GetSystemMetrics(int index) {
  return ::GetSystemMetrics(index);
}

BOOL Win32Backend::UpdateWindow(HWND w) {
  return ::UpdateWindow(wnd(w));
}

bool Win32Backend::DescribeFont(HGDIOBJ object, LOGFONT& out) {
  LOGFONTW w;
  // GetObjectW returns the number of bytes it wrote. Another kind of object, such as a brush,
  // gives a different count, so it is refused and out stays untouched.
  if (::GetObjectW(reinterpret_cast<::HGDIOBJ>(object), sizeof w, &w) != sizeof w) return false;
  out = fromSystem(w);
  return true;
}

// The caller owns the new font and frees it with DeleteObject; 0 means that creation failed.
HFONT Win32Backend::MakeFont(const LOGFONT& font) {
  LOGFONTW w = toSystem(font);
  return reinterpret_cast<HFONT>(::CreateFontIndirectW(&w));
}

// Returns the object that was selected before. Select it back before deleting the new one, which
// must not be deleted while a DC holds it.
HGDIOBJ Win32Backend::SelectObject(HDC dc, HGDIOBJ object) {
  return reinterpret_cast<HGDIOBJ>(
      ::SelectObject(reinterpret_cast<::HDC>(dc), reinterpret_cast<::HGDIOBJ>(object)));
}

BOOL Win32Backend::DeleteObject(HGDIOBJ object) {
  return ::DeleteObject(reinterpret_cast<::HGDIOBJ>(object));
}

}  // namespace sd::win32
