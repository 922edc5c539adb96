#include "platform/win32/system_headers.h"

#include <map>

#include "platform/controls.h"
#include "platform/win32/ws_cursor.h"

namespace sd::win32 {
namespace {

int screenCursor = crDefault;

LPCWSTR systemCursor(int cursor) {
  switch (cursor) {
    case crHourGlass:
      return reinterpret_cast<LPCWSTR>(IDC_WAIT);
    case crCross:
      return reinterpret_cast<LPCWSTR>(IDC_CROSS);
    case crIBeam:
      return reinterpret_cast<LPCWSTR>(IDC_IBEAM);
    case crNoDrop:
      return reinterpret_cast<LPCWSTR>(IDC_NO);
    default:
      return reinterpret_cast<LPCWSTR>(IDC_ARROW);
  }
}

// System cursors are shared and never freed, so each is loaded once.
HCURSOR loaded(int cursor) {
  static std::map<int, HCURSOR> cursors;
  // A new entry starts as null, so a load that failed is tried again next time.
  HCURSOR& handle = cursors[cursor];
  if (!handle) handle = LoadCursorW(nullptr, systemCursor(cursor));
  return handle;
}

}  // namespace

void SetScreenCursor(int cursor) {
  screenCursor = cursor;
  if (cursor == crNone)
    ::SetCursor(nullptr);
  else
    ::SetCursor(loaded(cursor == crDefault ? crArrow : cursor));
}

void PreloadScreenCursor(int cursor) {
  loaded(cursor);
}

bool ApplyScreenCursor() {
  if (screenCursor == crDefault) return false;
  SetScreenCursor(screenCursor);
  return true;
}

}  // namespace sd::win32
