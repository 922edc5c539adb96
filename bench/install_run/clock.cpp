/*
 * Turns the performance counter into seconds, and replaces a result file by writing a neighbour
 * and moving it into place.
 */
#include "clock.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace install_run {

double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return double(t.QuadPart) / double(f.QuadPart);
}

bool WriteResult(const wchar_t* path, const char* text) {
  std::wstring partial = std::wstring(path) + L".partial";
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD length = DWORD(std::strlen(text)), written = 0;
  bool ok = WriteFile(file, text, length, &written, nullptr) && written == length;
  CloseHandle(file);
  // After a failed or short write nothing is moved, so an earlier result at `path` stays as it
  // was.
  return ok && MoveFileExW(partial.c_str(), path, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace install_run
