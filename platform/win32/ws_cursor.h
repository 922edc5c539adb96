#pragma once
// Screen.Cursor on Win32: while it is not crDefault it overrides every window's own cursor.
#include "platform/win32/system_headers.h"

namespace sd::win32 {

void SetScreenCursor(int cursor);
// Loads the cursor ahead of its first use: the first load of a system cursor takes the better
// part of a millisecond under Wine, and the hourglass goes up the moment an installation starts.
void PreloadScreenCursor(int cursor);
// For WM_SETCURSOR: sets the screen cursor and returns true when one is in force.
bool ApplyScreenCursor();

}  // namespace sd::win32
