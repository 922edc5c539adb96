#include "padlink/monitor/loaded_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace padlink::monitor {
namespace {

#if defined(_WIN32)
constexpr const char* kPlainName = "padlink.dll";

std::wstring widen(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  // With length -1 the size counts the closing zero: "abc" gives 4, so the string holds 3 and its
  // own terminator takes the zero.
  std::wstring wide(size > 0 ? size - 1 : 0, L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
  return wide;
}

std::string lastError() {
  return "error " + std::to_string(GetLastError());
}
#else
// The soname, which the runtime library has without its development link.
constexpr const char* kPlainName = PADLINK_SONAME;
#endif

template <typename Fn>
Fn as(void* address) {
  return reinterpret_cast<Fn>(address);
}

}  // namespace

LoadedLibrary::~LoadedLibrary() {
  if (!handle_) return;
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
}

void* LoadedLibrary::Find(const char* name, std::string& error) {
#if defined(_WIN32)
  void* address = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
  // Only the first missing export is named; later failures leave the message alone.
  if (!address && error.empty()) error = std::string("no export ") + name + ": " + lastError();
#else
  void* address = dlsym(handle_, name);
  if (!address && error.empty()) error = std::string("no export ") + name;
#endif
  return address;
}

bool LoadedLibrary::Open(const std::string& path, std::string& error) {
  const std::string name = path.empty() ? kPlainName : path;
#if defined(_WIN32)
  handle_ = LoadLibraryW(widen(name).c_str());
  if (!handle_) {
    error = "cannot load " + name + ": " + lastError();
    return false;
  }
#else
  handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error = "cannot load " + name + ": " + (why ? why : "unknown error");
    return false;
  }
#endif
  // Find writes only into an empty error and the result below is error.empty(), so text left by
  // the caller would fail a good load.
  error.clear();
  wep = as<PADLINK_WEP_FN>(Find("WEP", error));
  configGp = as<PADLINK_VOID_FN>(Find("CONFIG_GP", error));
  resetGp = as<PADLINK_VOID_FN>(Find("RESET_GP", error));
  readGpAdSw = as<PADLINK_AXIS_FN>(Find("READ_GP_AD_SW", error));
  readGpDiSw = as<PADLINK_READ_FN>(Find("READ_GP_DI_SW", error));
  readDiSw = as<PADLINK_READ_FN>(Find("READ_DI_SW", error));
  findGp = as<PADLINK_READ_FN>(Find("FIND_GP", error));
  return error.empty();
}

}  // namespace padlink::monitor
