#include "loaded_library.h"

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
  std::wstring wide(size > 0 ? size - 1 : 0, L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
  return wide;
}

std::string last_error() {
  return "error " + std::to_string(GetLastError());
}
#else
constexpr const char* kPlainName = "libpadlink.so";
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

void* LoadedLibrary::find(const char* name, std::string& error) {
#if defined(_WIN32)
  void* address = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
  if (!address && error.empty()) error = std::string("no export ") + name + ": " + last_error();
#else
  void* address = dlsym(handle_, name);
  if (!address && error.empty()) error = std::string("no export ") + name;
#endif
  return address;
}

bool LoadedLibrary::open(const std::string& path, std::string& error) {
  const std::string name = path.empty() ? kPlainName : path;
#if defined(_WIN32)
  handle_ = LoadLibraryW(widen(name).c_str());
  if (!handle_) {
    error = "cannot load " + name + ": " + last_error();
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
  error.clear();
  wep = as<PADLINK_WEP_FN>(find("WEP", error));
  config_gp = as<PADLINK_VOID_FN>(find("CONFIG_GP", error));
  reset_gp = as<PADLINK_VOID_FN>(find("RESET_GP", error));
  read_gp_ad_sw = as<PADLINK_AXIS_FN>(find("READ_GP_AD_SW", error));
  read_gp_di_sw = as<PADLINK_READ_FN>(find("READ_GP_DI_SW", error));
  read_di_sw = as<PADLINK_READ_FN>(find("READ_DI_SW", error));
  find_gp = as<PADLINK_READ_FN>(find("FIND_GP", error));
  return error.empty();
}

}  // namespace padlink::monitor
