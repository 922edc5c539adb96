#pragma once
// <windows.h> and the other system headers the backend uses: the one way its sources (and the
// Windows programs built on the platform) reach them.
//
// The system defines as macros many names that the core declares itself: functions mapped to
// their W versions (TCanvas::TextOut, TApplication::MessageBox, sd::GetObject...), RGB and
// friends, the virtual keys, and the constants of platform/winapi.h. Each is undefined here, so
// a core name means the same symbol in every unit whatever comes first. The backend calls the
// system's functions by their W names (::TextOutW) and uses the core's constants, whose values
// are the system's.
#include <windows.h>
// After <windows.h>, before the names below are undefined: these headers use some of them.
#include <ddeml.h>
#include <knownfolders.h>
#include <ole2.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>

// Functions.
#undef GetObject
#undef CreateFontIndirect
#undef TextOut
#undef MessageBox
#undef DrawText
#undef GetClassInfo
#undef LoadIcon
#undef FindResource
#undef CreateWindow
#undef GetCurrentDirectory
#undef CreateDirectory
#undef DeleteFile
#undef CopyFile
#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue

// Virtual keys (platform/controls.h).
#undef VK_BACK
#undef VK_TAB
#undef VK_RETURN
#undef VK_ESCAPE
#undef VK_SPACE
#undef VK_LEFT
#undef VK_UP
#undef VK_RIGHT
#undef VK_DOWN

// Constants (platform/winapi.h).
#undef HWND_TOP
#undef HWND_BOTTOM
#undef HWND_TOPMOST
#undef HWND_NOTOPMOST
#undef SWP_NOSIZE
#undef SWP_NOMOVE
#undef SWP_NOZORDER
#undef SWP_NOACTIVATE
#undef SWP_SHOWWINDOW
#undef SM_CXSCREEN
#undef SM_CYSCREEN
#undef MB_OK
#undef MB_OKCANCEL
#undef MB_YESNO
#undef MB_ICONERROR
#undef MB_ICONQUESTION
#undef MB_ICONWARNING
#undef MB_ICONINFORMATION
#undef IDOK
#undef IDCANCEL
#undef IDYES
#undef IDNO
#undef DT_LEFT
#undef DT_CENTER
#undef DT_RIGHT
#undef DT_VCENTER
#undef DT_SINGLELINE
#undef DT_WORDBREAK
#undef DT_EXPANDTABS
#undef DT_NOCLIP
#undef DT_CALCRECT
#undef DT_NOPREFIX
#undef FW_NORMAL
#undef FW_BOLD
#undef ANSI_CHARSET
#undef DEFAULT_CHARSET
#undef OUT_DEFAULT_PRECIS
#undef OUT_TT_ONLY_PRECIS
#undef LF_FACESIZE
