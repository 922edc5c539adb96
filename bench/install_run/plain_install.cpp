// The yardstick for setup.exe's installation run: the same files of a full install expanded
// from the medium into the target directory with lz::CopyHandle on CreateFileW handles, with
// no window, no progress and no Program Manager. Each repeat starts from no target directory,
// as the installer's run does, and writes its times, two lines each, to RESULT_FILE:
//   plain SECONDS         straight into each installed file
//   plain_temp SECONDS    into a temporary file beside it, then renamed over it, as the
//                         installer writes, to tell that cost from the window's
// Usage: plain_install SOURCE_DIR TARGET_DIR REPEATS RESULT_FILE
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "clock.h"
#include "lz/lz.h"

namespace {

struct File {
  std::wstring source;
  std::wstring installed;
};

std::vector<File> FullInstall() {
  std::vector<File> files = {{L"Drift3d.ex_", L"Drift3d.exe"}, {L"File_id.diz", L"File_id.diz"},
                             {L"Drift3d.hl_", L"Drift3d.hlp"}, {L"Drift3d.bm_", L"Drift3d.bmp"},
                             {L"Dsplash.bm_", L"Dsplash.bmp"}, {L"Readme.txt", L"Readme.txt"}};
  for (int n = 1; n <= 12; ++n) {
    std::wstring wave = L"Wave" + std::to_wstring(n);
    files.push_back({wave + L".wa_", wave + L".wav"});
  }
  return files;
}

std::wstring Join(const std::wstring& dir, const std::wstring& name) {
  if (!dir.empty() && dir.back() != L'\\') return dir + L'\\' + name;
  return dir + name;
}

void RemoveTarget(const std::wstring& target, const std::vector<File>& files) {
  for (const File& f : files) DeleteFileW(Join(target, f.installed).c_str());
  RemoveDirectoryW(target.c_str());
}

// One install: false, with a message, when a file cannot be opened, created or expanded.
bool InstallOnce(const std::wstring& source, const std::wstring& target,
                 const std::vector<File>& files, bool via_temporary) {
  if (!CreateDirectoryW(target.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    std::fprintf(stderr, "plain_install: cannot create %ls (error %lu)\n", target.c_str(),
                 GetLastError());
    return false;
  }
  for (const File& f : files) {
    std::wstring from = Join(source, f.source), to = Join(target, f.installed);
    std::wstring written = via_temporary ? to + L".~" : to;
    HANDLE in = CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE) {
      std::fprintf(stderr, "plain_install: cannot open %ls (error %lu)\n", from.c_str(),
                   GetLastError());
      return false;
    }
    HANDLE out = CreateFileW(written.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                             nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
      std::fprintf(stderr, "plain_install: cannot create %ls (error %lu)\n", written.c_str(),
                   GetLastError());
      CloseHandle(in);
      return false;
    }
    int32_t result = lz::CopyHandle(in, out);
    CloseHandle(out);
    CloseHandle(in);
    if (result < 0) {
      std::fprintf(stderr, "plain_install: %ls: %s\n", from.c_str(), lz::ErrorText(result));
      return false;
    }
    if (via_temporary && !MoveFileExW(written.c_str(), to.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      std::fprintf(stderr, "plain_install: cannot rename %ls (error %lu)\n", written.c_str(),
                   GetLastError());
      return false;
    }
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: plain_install SOURCE_DIR TARGET_DIR REPEATS RESULT_FILE\n");
    return 2;
  }
  std::wstring source = argv[1], target = argv[2];
  int repeats = int(std::wcstol(argv[3], nullptr, 10));
  if (repeats < 1) {
    std::fprintf(stderr, "plain_install: REPEATS must be at least 1\n");
    return 2;
  }
  std::vector<File> files = FullInstall();
  std::string text;
  for (int i = 0; i < repeats; ++i) {
    for (bool via_temporary : {false, true}) {
      RemoveTarget(target, files);
      double start = install_run::Now();
      if (!InstallOnce(source, target, files, via_temporary)) return 1;
      char line[48];
      std::snprintf(line, sizeof line, "%s %.6f\n", via_temporary ? "plain_temp" : "plain",
                    install_run::Now() - start);
      text += line;
    }
  }
  if (!install_run::WriteResult(argv[4], text.c_str())) {
    std::fprintf(stderr, "plain_install: cannot write %ls\n", argv[4]);
    return 4;
  }
  return 0;
}
