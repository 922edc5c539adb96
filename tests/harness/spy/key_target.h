// Where a key would go: the active window, whether its thread answers, and the X windows of its
// process, read without the whole report (the harness asks before every key).
#pragma once

#include "json_writer.h"

namespace spy {

// Writes {"ok", "active": null or {"hwnd", "pid", "class", "caption", "visible", "busy",
// "x_window"}, "x_windows": [the X window of every top-level window of that process, hidden
// ones too]}.
void WriteKeyTarget(JsonWriter& out);

}  // namespace spy
