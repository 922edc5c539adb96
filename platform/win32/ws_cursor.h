#pragma once
// Screen.Cursor on Win32: while it is not crDefault it overrides every window's own cursor.
#include "platform/win32/system_headers.h"

namespace sd::win32 {

void SetScreenCursor(int cursor);
// For WM_SETCURSOR: sets the screen cursor and returns true when one is in force.
bool ApplyScreenCursor();

}  // namespace sd::win32
