/* Expands files with the platform's own LZ expander (LZ32 LZCopy), as the installer does.
   Usage: lzcopy_expand FROM_DIR TO_DIR NAME...: FROM_DIR\NAME becomes TO_DIR\NAME. */
#include <windows.h>

#include <lzexpand.h>
#include <stdio.h>
#include <wchar.h>

static int Expand(const wchar_t* from, const wchar_t* to) {
  OFSTRUCT in_of, out_of;
  INT in = LZOpenFileW((LPWSTR)from, &in_of, OF_READ);
  if (in < 0) return in;
  INT out = LZOpenFileW((LPWSTR)to, &out_of, OF_CREATE);
  if (out < 0) {
    LZClose(in);
    return out;
  }
  LONG rc = LZCopy(in, out);
  LZClose(out);
  LZClose(in);
  return (int)rc;
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    fwprintf(stderr, L"usage: lzcopy_expand FROM_DIR TO_DIR NAME...\n");
    return 2;
  }
  int failed = 0;
  for (int i = 3; i < argc; ++i) {
    wchar_t from[MAX_PATH], to[MAX_PATH];
    swprintf(from, MAX_PATH, L"%ls\\%ls", argv[1], argv[i]);
    swprintf(to, MAX_PATH, L"%ls\\%ls", argv[2], argv[i]);
    int rc = Expand(from, to);
    wprintf(L"%ls %d\n", argv[i], rc);
    if (rc < 0) failed = 1;
  }
  return failed;
}
