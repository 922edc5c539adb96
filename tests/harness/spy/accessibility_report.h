// What a screen reader gets from a window: the MSAA client object and its children.
#pragma once

#include <windows.h>

#include "json_writer.h"

namespace spy {

// Writes {"name", "role", "state", "children": [...]} for the window's OBJID_CLIENT object,
// or {"error": ...} when it has none.
void WriteAccessibility(JsonWriter& out, HWND hwnd);

// The same, read on a thread of its own and given up after `ms` milliseconds with
// {"error": "no answer ...", "timed_out": true}: the system's proxies for standard windows send
// their messages without a time-out, so a walk may wait on the window's thread for good.
void WriteAccessibilityWithin(JsonWriter& out, HWND hwnd, DWORD ms);

}  // namespace spy
