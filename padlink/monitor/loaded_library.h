// padlink loaded as a program would load it: dlopen or LoadLibrary, then every
// export looked up by name.
#pragma once

#include <string>

#include "padlink/padlink.h"

namespace padlink::monitor {

class LoadedLibrary {
 public:
  LoadedLibrary() = default;
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  ~LoadedLibrary();

  // An empty path loads the library by its plain name, as the system searches for it.
  bool Open(const std::string& path, std::string& error);

  PADLINK_WEP_FN wep = nullptr;
  PADLINK_VOID_FN configGp = nullptr;
  PADLINK_VOID_FN resetGp = nullptr;
  PADLINK_AXIS_FN readGpAdSw = nullptr;
  PADLINK_READ_FN readGpDiSw = nullptr;
  PADLINK_READ_FN readDiSw = nullptr;
  PADLINK_READ_FN findGp = nullptr;

 private:
  void* Find(const char* name, std::string& error);
  void* handle_ = nullptr;
};

}  // namespace padlink::monitor
