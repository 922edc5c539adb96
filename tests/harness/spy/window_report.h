// What the spy reports about the windows of its desktop.
#pragma once

#include <windows.h>

#include "json_writer.h"

namespace spy {

struct ReportOptions {
  bool includeHidden = false;  // hidden top-level windows too (pages between showings)
  bool accessibility = true;   // ask each visible window what a screen reader gets
};

// Writes {"foreground", "active", "focus", "windows": [...]} in z-order, topmost first.
void WriteWindowReport(JsonWriter& out, const ReportOptions& options);

// The identity the report uses for a window: its handle in hex, or null.
void WriteHandle(JsonWriter& out, HWND hwnd);

}  // namespace spy
