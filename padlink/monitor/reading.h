// One round of readings through the library, and its one-line text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "padlink/monitor/loaded_library.h"

namespace padlink::monitor {

struct Reading {
  std::array<std::int16_t, 4> axes{};
  std::int16_t switches = 0;  // READ_GP_DI_SW: bit set = open
  std::int16_t find = 0;      // FIND_GP
};

Reading TakeReading(const LoadedLibrary& library);
std::string FormatReading(const Reading& reading);

}  // namespace padlink::monitor
