// Holds a file open as a running game holds its own: no sharing at all, so no other program may
// read, replace or delete it meanwhile.
//   hold_file FILE HELD RELEASE
// Opens FILE, then makes the file HELD to say so, and keeps FILE open until the file RELEASE
// exists; then closes it and ends. Exit codes: 0 held and released; 2 usage; 3 FILE could not
// be opened; 4 HELD could not be made.
#include <windows.h>

#include <cstdio>

namespace {

constexpr DWORD kPollMs = 50;

bool exists(const wchar_t* path) {
  return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputs("usage: hold_file FILE HELD RELEASE\n", stderr);
    return 2;
  }
  HANDLE held = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_file: cannot open %ls: error %lu\n", argv[1], GetLastError());
    return 3;
  }
  HANDLE marker = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_file: cannot make %ls: error %lu\n", argv[2], GetLastError());
    CloseHandle(held);
    return 4;
  }
  CloseHandle(marker);
  // The test makes RELEASE when it is done; it waits for this program's end, not for a time.
  while (!exists(argv[3])) Sleep(kPollMs);
  CloseHandle(held);
  return 0;
}
