// The named Win32 calls, passed on to the window system; MulDiv, which is the same everywhere.
#include "platform/winapi.h"

#include <cstdint>
#include <limits>

namespace sd {

BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return GetWindowSystem().SetWindowPos(wnd, insertAfter, x, y, cx, cy, flags);
}

int GetSystemMetrics(int index) {
  return GetWindowSystem().GetSystemMetrics(index);
}

BOOL UpdateWindow(HWND wnd) {
  return GetWindowSystem().UpdateWindow(wnd);
}

// Answers for fonts only. The buffer must hold a whole LOGFONT; the result is the bytes written,
// or 0 on failure.
int GetObject(HGDIOBJ object, int size, void* out) {
  if (!out || size < static_cast<int>(sizeof(LOGFONT))) return 0;
  if (!GetWindowSystem().DescribeFont(object, *static_cast<LOGFONT*>(out))) return 0;
  return static_cast<int>(sizeof(LOGFONT));
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  return font ? GetWindowSystem().MakeFont(*font) : 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  return GetWindowSystem().SelectObject(dc, object);
}

BOOL DeleteObject(HGDIOBJ object) {
  return GetWindowSystem().DeleteObject(object);
}

// Computes a * b / c, rounded to nearest. -1 reports a zero divisor or an overflow, but can also
// be a true result, as for (-1, 1, 1).
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // 64 bits hold the product of any two ints.
  std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t divisor = c;
  bool negative = (product < 0) != (divisor < 0);
  // Magnitudes let one rounding rule serve both signs: for (-7, 1, 2), (7 + 1) / 2 is 4 and the
  // result is -4.
  std::uint64_t p =
      product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
  std::uint64_t d =
      divisor < 0 ? 0 - static_cast<std::uint64_t>(divisor) : static_cast<std::uint64_t>(divisor);
  // Halves go away from zero: add half the divisor to the magnitude before dividing.
  std::uint64_t q = (p + d / 2) / d;
  // The negative range reaches one further: 2147483648 fits only with a minus sign, so it is
  // negated in 64 bits before narrowing.
  if (q > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0))
    return -1;
  return negative ? static_cast<int>(-static_cast<std::int64_t>(q)) : static_cast<int>(q);
}

}  // namespace sd
