// Times one file's expansion under Wine (or Windows), file to file, as the installer does
// it: with the system's LZCopy and with ours on the same handles. Prints, for each, the
// bytes written and the best time of REPEATS runs:
//   lzcopy_timer IN OUT REPEATS   ->   lz32 BYTES SECONDS / ours BYTES SECONDS
#include <windows.h>
// lzexpand.h needs windows.h first.
#include <lzexpand.h>

#include <cstdio>
#include <cwchar>

#include "lz/lz.h"

namespace {

double now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

bool timeOnce(bool system, const wchar_t* inPath, const wchar_t* outPath, long& bytes,
              double& seconds) {
  DeleteFileW(outPath);  // a new file each time, as an installation writes
  HANDLE in = CreateFileW(inPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE out = CreateFileW(outPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) return false;
  double start = now();
  bytes = system ? LZCopy(HFILE(INT_PTR(in)), HFILE(INT_PTR(out))) : lz::CopyHandle(in, out);
  seconds = now() - start;
  CloseHandle(out);
  CloseHandle(in);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: lzcopy_timer IN OUT REPEATS\n");
    return 2;
  }
  int repeats = static_cast<int>(std::wcstol(argv[3], nullptr, 10));
  for (bool system : {true, false}) {
    long bytes = 0;
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
      double s;
      if (!timeOnce(system, argv[1], argv[2], bytes, s)) {
        std::fprintf(stderr, "lzcopy_timer: cannot open the files\n");
        return 1;
      }
      if (s < best) best = s;
    }
    std::printf("%s %ld %.6f\n", system ? "lz32" : "ours", bytes, best);
  }
  return 0;
}
