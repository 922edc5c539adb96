// Runs under Wine for the end-to-end tests: expands files with the system's LZCopy or with
// ours over handles opened as the installer opens them, and tries ours on handles that
// cannot be used. Prints one result per line.
//   lzcopy_probe lz32 IN OUT [IN OUT...]
//   lzcopy_probe ours IN OUT [IN OUT...]
//   lzcopy_probe handles DIR
#include <windows.h>
// lzexpand.h needs windows.h first.
#include <lzexpand.h>

#include <cstdio>
#include <string>

#include "lz/lz.h"

namespace {

HANDLE openSource(const wchar_t* path) {
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE createDest(const wchar_t* path) {
  return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

int expandPairs(bool system, int argc, wchar_t** argv) {
  for (int i = 0; i + 1 < argc; i += 2) {
    HANDLE in = openSource(argv[i]);
    HANDLE out = createDest(argv[i + 1]);
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) {
      std::printf("open failed\n");
      return 1;
    }
    long r = system ? LZCopy(HFILE(INT_PTR(in)), HFILE(INT_PTR(out))) : lz::CopyHandle(in, out);
    std::printf("%ld\n", r);
    CloseHandle(out);
    CloseHandle(in);
  }
  return 0;
}

int badHandles(const std::wstring& dir) {
  std::wstring srcPath = dir + L"\\source.txt";
  HANDLE make = createDest(srcPath.c_str());
  DWORD put;
  WriteFile(make, "data", 4, &put, nullptr);
  CloseHandle(make);
  HANDLE in = openSource(srcPath.c_str());
  HANDLE out = createDest((dir + L"\\dest.txt").c_str());
  HANDLE readOnly = openSource(srcPath.c_str());
  HANDLE closed = openSource(srcPath.c_str());
  CloseHandle(closed);
  struct Case {
    const char* what;
    HANDLE in, out;
  } cases[] = {
      {"null-source", nullptr, out},
      {"invalid-source", INVALID_HANDLE_VALUE, out},
      {"closed-source", closed, out},
      {"null-dest", in, nullptr},
      {"invalid-dest", in, INVALID_HANDLE_VALUE},
      {"closed-dest", in, closed},
      {"read-only-dest", in, readOnly},
  };
  for (auto& c : cases)
    std::printf("%s %ld\n", c.what, static_cast<long>(lz::CopyHandle(c.in, c.out)));
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(readOnly);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 2 && std::wstring(argv[1]) == L"lz32") return expandPairs(true, argc - 2, argv + 2);
  if (argc >= 2 && std::wstring(argv[1]) == L"ours") return expandPairs(false, argc - 2, argv + 2);
  if (argc == 3 && std::wstring(argv[1]) == L"handles") return badHandles(argv[2]);
  std::fprintf(stderr, "usage: lzcopy_probe lz32|ours IN OUT... | handles DIR\n");
  return 2;
}
