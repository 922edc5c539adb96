// The clock and idling between repaints.
#include "platform/win32/system_headers.h"

#include <algorithm>

#include "platform/win32/win32_backend.h"

namespace sd::win32 {
namespace {

// Days from 1899-12-30 to 1601-01-01 (the FILETIME epoch) is -109205.
constexpr double kFileTimeEpochInDays = -109205.0;
constexpr double kFileTimeTicksPerDay = 864000000000.0;

double localNowInDays() {
  FILETIME utc, local;
  GetSystemTimeAsFileTime(&utc);
  FileTimeToLocalFileTime(&utc, &local);
  ULARGE_INTEGER t;
  t.LowPart = local.dwLowDateTime;
  t.HighPart = local.dwHighDateTime;
  return kFileTimeEpochInDays + static_cast<double>(t.QuadPart) / kFileTimeTicksPerDay;
}

}  // namespace

// The wall clock when the program started, advanced by the performance counter: elapsed time
// stays exact across midnight and when the system clock is set.
double Win32Backend::Now() {
  static const double start = localNowInDays();
  static LARGE_INTEGER frequency, origin;
  static bool ready = [] {
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&origin);
    return true;
  }();
  (void)ready;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  double seconds = static_cast<double>(now.QuadPart - origin.QuadPart) / frequency.QuadPart;
  return start + seconds / 86400.0;
}

// A short sleep between repaints: nothing observable changes during a pause, so the processor
// need not spin for it.
void Win32Backend::Idle(int milliseconds) {
  Sleep(static_cast<DWORD>(std::max(0, milliseconds)));
}

}  // namespace sd::win32
