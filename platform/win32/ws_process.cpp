// The command line, the user's folders, and starting and waiting for other processes.
#include "platform/win32/system_headers.h"

#include "platform/win32/argument_quoting.h"
#include "platform/win32/wide.h"
#include "platform/win32/ws_system.h"

namespace sd::win32 {

std::vector<std::string> Win32System::CommandLine() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  if (!argv) return args;
  for (int i = 1; i < count; ++i) args.push_back(Narrow(argv[i]));
  LocalFree(argv);
  return args;
}

// A GUI program has a standard output only when its starter gave it one: a redirection, or under
// Wine the terminal it was started from.
bool Win32System::WriteStandardOutput(const std::string& text) {
  ::HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  // Neither no handle nor an invalid one (-1, which is also this process) is a file.
  if (!out || GetFileType(out) == FILE_TYPE_UNKNOWN) return false;
  DWORD written = 0;
  return WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

std::string Win32System::TempDirectory() {
  wchar_t path[MAX_PATH + 2];
  DWORD n = GetTempPathW(MAX_PATH + 1, path);
  if (n == 0 || n > MAX_PATH + 1) return {};
  return Narrow(std::wstring(path, n));
}

std::string Win32System::ProgramsFolder() {
  PWSTR path = nullptr;
  std::string result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Programs, 0, nullptr, &path))) result = Narrow(path);
  CoTaskMemFree(path);
  return result;
}

int Win32System::ProcessId() {
  return static_cast<int>(GetCurrentProcessId());
}

std::optional<int> Win32System::StartProcess(const std::string& program,
                                             const std::vector<std::string>& args) {
  std::wstring exe = Widen(program);
  std::wstring commandLine = QuoteArgument(exe);
  for (const std::string& arg : args) commandLine += L" " + QuoteArgument(Widen(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return std::nullopt;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(process.dwProcessId);
}

bool Win32System::WaitForProcessExit(int processId, int timeoutMs) {
  ::HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
  if (!process) return true;
  DWORD waited =
      WaitForSingleObject(process, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
  CloseHandle(process);
  return waited == WAIT_OBJECT_0;
}

std::optional<std::string> Win32System::ProcessImage(int processId) {
  ::HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                                 static_cast<DWORD>(processId));
  if (!process) return std::nullopt;
  std::optional<std::string> image;
  wchar_t path[MAX_PATH * 2];
  DWORD length = MAX_PATH * 2;
  // A process that has ended but whose id is still held has no image worth naming.
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT &&
      QueryFullProcessImageNameW(process, 0, path, &length))
    image = Narrow(std::wstring(path, length));
  CloseHandle(process);
  return image;
}

bool Win32System::DeleteAtNextStart(const std::string& path) {
  return MoveFileExW(Widen(path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

}  // namespace sd::win32
