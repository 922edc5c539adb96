// padlink loaded as a program would load it: dlopen or LoadLibrary, then every
// export looked up by name.
#pragma once

#include <string>

#include "padlink.h"

namespace padlink::monitor {

class LoadedLibrary {
 public:
  LoadedLibrary() = default;
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  ~LoadedLibrary();

  // An empty path loads the library by its plain name, as the system searches for it.
  bool open(const std::string& path, std::string& error);

  PADLINK_WEP_FN wep = nullptr;
  PADLINK_VOID_FN config_gp = nullptr;
  PADLINK_VOID_FN reset_gp = nullptr;
  PADLINK_AXIS_FN read_gp_ad_sw = nullptr;
  PADLINK_READ_FN read_gp_di_sw = nullptr;
  PADLINK_READ_FN read_di_sw = nullptr;
  PADLINK_READ_FN find_gp = nullptr;

 private:
  void* find(const char* name, std::string& error);
  void* handle_ = nullptr;
};

}  // namespace padlink::monitor
