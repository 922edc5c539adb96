// One round of readings through the library, and its one-line text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "loaded_library.h"

namespace padlink::monitor {

struct Reading {
  std::array<int16_t, 4> axes{};
  int16_t switches = 0;  // READ_GP_DI_SW: bit set = open
  int16_t find = 0;      // FIND_GP
};

Reading take_reading(const LoadedLibrary& library);
std::string format_reading(const Reading& reading);

}  // namespace padlink::monitor
