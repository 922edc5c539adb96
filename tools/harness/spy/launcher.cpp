/*
 * Starts a program, waits without limit for it to end and records its exit code in a file. The
 * arguments are quoted and joined into the single command line CreateProcessW takes. The return
 * value covers only the launcher's own work: 0 for a recorded exit, whatever the child's code, 4
 * for a failed start, 5 for a file that could not be written.
 */
#include "launcher.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace spy {
namespace {

// The quoting rules CommandLineToArgvW undoes.
std::wstring quoteArgument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and one more escapes the quote: a\"b holds one, so 1
    // * 2 + 1 = 3 are written.
    if (c == L'"') backslashes = backslashes * 2 + 1;
    out.append(backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  // The closing quote comes next, so trailing backslashes are doubled, or they would escape it.
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}

bool writeExitCode(const std::wstring& path, DWORD code, const std::string& note) {
  // Written aside and then renamed, so that a reader waiting for path does not find a half-written
  // file.
  std::wstring partial = path + L".partial";
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string text = std::to_string(code) + note + "\n";
  DWORD written = 0;
  bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
  CloseHandle(file);
  return ok && MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int runAndRecordExit(const wchar_t* exitFile, int argc, wchar_t** argv, const wchar_t* desktop) {
  std::wstring commandLine;
  for (int i = 0; i < argc; ++i) {
    if (i) commandLine += L' ';
    commandLine += quoteArgument(argv[i]);
  }
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  // A local copy, because lpDesktop is not const; left null, the child gets this process's
  // desktop.
  std::wstring desktopName = desktop ? desktop : L"";
  if (desktop) si.lpDesktop = desktopName.data();
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi)) {
    DWORD error = GetLastError();
    std::fprintf(stderr, "spy: cannot start %ls (error %lu)\n", argv[0], error);
    writeExitCode(exitFile, error, " start-failed");
    return 4;
  }
  CloseHandle(pi.hThread);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  if (!writeExitCode(exitFile, code, "")) {
    std::fprintf(stderr, "spy: cannot write %ls (error %lu)\n", exitFile, GetLastError());
    return 5;
  }
  return 0;
}

}  // namespace spy
