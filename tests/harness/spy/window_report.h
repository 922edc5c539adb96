// What the spy reports about the windows of its desktop.
#pragma once

#include <windows.h>

#include <cstdint>

#include "json_writer.h"

namespace spy {

// How long a window's thread may take to answer before it counts as busy for the rest of the
// report. A program in a long handler (the install run) answers no messages; its windows are
// then reported from what the system keeps, without waiting on them again.
inline constexpr UINT kAnswerMs = 500;

struct ReportOptions {
  bool includeHidden = false;  // hidden top-level windows too (pages between showings)
  bool accessibility = true;   // ask each visible window what a screen reader gets
};

// Writes {"foreground", "active", "focus", "windows": [...]} in z-order, topmost first.
void WriteWindowReport(JsonWriter& out, const ReportOptions& options);

struct Focus {
  HWND active = nullptr;
  HWND focus = nullptr;
};

// The active window and the keyboard focus, which belong to the thread of the foreground
// window, another process's.
Focus ForegroundFocus();

// The X window that Wine's X11 driver keeps for a top-level window as a property, or 0. The keys
// xdotool sends reach the program whose X window holds the X input focus, which need not follow
// the Win32 activation.
std::uint32_t XWindow(HWND hwnd);

// The identity the report uses for a window: its handle in hex, or null.
void WriteHandle(JsonWriter& out, HWND hwnd);

}  // namespace spy
