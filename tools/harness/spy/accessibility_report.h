// What a screen reader gets from a window: the MSAA client object and its children.
#pragma once

#include <windows.h>

#include "json_writer.h"

namespace spy {

// Writes {"name", "role", "state", "children": [...]} for the window's OBJID_CLIENT object,
// or {"error": ...} when it has none.
void WriteAccessibility(JsonWriter& out, HWND hwnd);

}  // namespace spy
