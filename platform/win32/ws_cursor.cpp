#include "platform/win32/system_headers.h"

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
    default:
      return reinterpret_cast<LPCWSTR>(IDC_ARROW);
  }
}

}  // namespace

void SetScreenCursor(int cursor) {
  screenCursor = cursor;
  if (cursor == crNone)
    ::SetCursor(nullptr);
  else
    ::SetCursor(LoadCursorW(nullptr, systemCursor(cursor == crDefault ? crArrow : cursor)));
}

bool ApplyScreenCursor() {
  if (screenCursor == crDefault) return false;
  SetScreenCursor(screenCursor);
  return true;
}

}  // namespace sd::win32
