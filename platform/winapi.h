#pragma once
// The few Win32 calls the installer makes itself, in our own namespace so that application
// code never includes <windows.h>. The core defines each of them once: MulDiv is the same
// everywhere, and the others pass on to the WindowSystem below, which the backend implements
// (backend.h), so the headless one can record them.
//
// The constants carry the Win32 names and values. The backend's sources, which also see
// <windows.h>, have its macros of these names undefined (platform/win32/system_headers.h).
#include <cstdint>

namespace sd {

using HANDLE = std::intptr_t;
using HWND = std::intptr_t;
using HDC = std::intptr_t;
using HGDIOBJ = std::intptr_t;
using HFONT = HGDIOBJ;
using UINT = unsigned;
using BOOL = int;

inline constexpr HWND HWND_TOP = 0;
inline constexpr HWND HWND_BOTTOM = 1;
inline constexpr HWND HWND_TOPMOST = -1;
inline constexpr HWND HWND_NOTOPMOST = -2;

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_EXPANDTABS = 0x0040;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;

inline constexpr int OUT_DEFAULT_PRECIS = 0;
inline constexpr int OUT_TT_ONLY_PRECIS = 7;

inline constexpr int LF_FACESIZE = 32;

// A logical font with the Win32 layout of its numbers; the face name is UTF-8.
struct LOGFONT {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE * 3] = {};
};

// What the calls below pass on to: z-order and placement, a repaint now, the system's metrics
// (the screen's size) and colours, and its font objects: the description of a font (false for
// any other handle), a new font, the font a context draws with (the previous one back, 0 when
// either handle is unknown), and deleting one. Every backend is one.
class WindowSystem {
 public:
  virtual BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy,
                            UINT flags) = 0;
  virtual BOOL UpdateWindow(HWND wnd) = 0;
  virtual int GetSystemMetrics(int index) = 0;
  // A system colour (COLOR_WINDOW...) as $00BBGGRR.
  virtual std::uint32_t SysColor(int index) = 0;
  virtual bool DescribeFont(HGDIOBJ object, LOGFONT& out) = 0;
  virtual HFONT MakeFont(const LOGFONT& font) = 0;
  virtual HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) = 0;
  virtual BOOL DeleteObject(HGDIOBJ object) = 0;

 protected:
  ~WindowSystem() = default;
};

// The program's backend as its window system; the backend unit provides it (backend.cpp), so
// that the calls here need nothing above them.
WindowSystem& GetWindowSystem();

BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
int GetSystemMetrics(int index);
BOOL UpdateWindow(HWND wnd);

// a * b / c with a 64-bit intermediate, rounded to nearest with halves away from zero;
// -1 when c is 0 or the result does not fit in 32 bits.
int MulDiv(int a, int b, int c);

// For a font handle and a size of at least sizeof(LOGFONT): fills *out and returns
// sizeof(LOGFONT); else 0.
int GetObject(HGDIOBJ object, int size, void* out);
HFONT CreateFontIndirect(const LOGFONT* font);
// Returns the previously selected object of the same kind, or 0.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);

}  // namespace sd
