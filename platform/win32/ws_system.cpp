// The single-instance lock and the program's path.
#include "platform/win32/ws_system.h"

#include "platform/win32/wide.h"

namespace sd::win32 {

bool Win32System::AcquireSingleInstance(const std::string& name) {
  std::wstring w = Widen(name);
  ::HANDLE mutex = CreateMutexW(nullptr, FALSE, w.c_str());
  DWORD error = GetLastError();
  if (!mutex) return false;
  if (error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  // Held (never closed) for the life of the process: the system drops it when the process ends.
  instanceLock_ = mutex;
  return true;
}

std::string Win32System::ExeName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace sd::win32
