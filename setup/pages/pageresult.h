#pragma once
#include "platform/controls.h"
#include "platform/winapi.h"

// The values with which a page closes: its form's modal result. 0 means it is still open.
namespace PageResult {
constexpr int None = 0;
constexpr int Next = 1;
constexpr int Exit = 1;  // the exit page's Exit button shares Next's value
constexpr int Cancel = 2;
constexpr int Back = 5;
}  // namespace PageResult

// Puts a page (or the backdrop) above every other window, where the pages are kept.
inline void PutOnTop(sd::TWinControl& window) {
  sd::SetWindowPos(window.Handle(), sd::HWND_TOPMOST, 0, 0, 0, 0, sd::SWP_NOMOVE | sd::SWP_NOSIZE);
}

// Takes a page out of the topmost band, so that a dialog it opens can be seen.
inline void TakeOffTop(sd::TWinControl& window) {
  sd::SetWindowPos(window.Handle(), sd::HWND_NOTOPMOST, 0, 0, 0, 0,
                   sd::SWP_NOMOVE | sd::SWP_NOSIZE);
}
