#include "platform/win32/system_libraries.h"

#include <delayimp.h>

#include <string>

namespace sd::win32 {

namespace {

// Windows 7 has SetDefaultDllDirectories only with its 2011 loader update; without it, system
// libraries are loaded by their full path instead.
bool searchFlags = false;

// A delay-loaded library or function that is missing: the program cannot go on without it.
[[noreturn]] void missing(const std::string& what) {
  FatalAppExitA(0, ("This program needs " + what + ", which cannot be loaded.").c_str());
  ExitProcess(1);
}

FARPROC WINAPI beforeLoad(unsigned note, PDelayLoadInfo info) {
  if (note != dliNotePreLoadLibrary) return nullptr;
  // Never left to the loading helper, which would search the program's folder where the
  // search flags are missing.
  if (::HMODULE module = LoadSystemLibrary(info->szDll)) return reinterpret_cast<FARPROC>(module);
  missing(std::string("the system library ") + info->szDll);
}

FARPROC WINAPI failed(unsigned note, PDelayLoadInfo info) {
  if (note == dliFailGetProc && info->dlp.fImportByName)
    missing(std::string(info->dlp.szProcName) + " of " + info->szDll);
  missing(std::string("the system library ") + info->szDll);
}

}  // namespace

void RestrictLibrarySearch() {
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  auto set = reinterpret_cast<SetDirectories>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  searchFlags = set && set(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Where the flags are missing, at least the current directory leaves the search.
  if (!searchFlags) SetDllDirectoryW(L"");
  // COM's libraries are loaded by the system's own libraries too, through delay-loads that do
  // not keep to this process's search order (Wine's do not, where a native copy is preferred).
  // Loaded here from the system directory, each dependency before the library that uses it, a
  // later load by name finds them in place. combase is missing before Windows 8: nothing then.
  for (const char* name : {"rpcrt4.dll", "combase.dll", "ole32.dll"}) LoadSystemLibrary(name);
}

::HMODULE LoadSystemLibrary(const char* name) {
  if (searchFlags) return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  char directory[MAX_PATH];
  UINT length = GetSystemDirectoryA(directory, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::string path = std::string(directory, length) + "\\" + name;
  // The library's own imports are then looked for beside it, in the system directory, first.
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace sd::win32

// The delay-loading helper's hooks (delayimp.h declares them for the program to define).
PfnDliHook __pfnDliNotifyHook2 = sd::win32::beforeLoad;
PfnDliHook __pfnDliFailureHook2 = sd::win32::failed;
