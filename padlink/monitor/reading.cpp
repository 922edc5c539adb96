#include "reading.h"

#include <sstream>

namespace padlink::monitor {

Reading take_reading(const LoadedLibrary& library) {
  Reading reading;
  reading.find = library.find_gp();
  for (uint16_t axis = 1; axis <= 4; ++axis) reading.axes[axis - 1] = library.read_gp_ad_sw(axis);
  reading.switches = library.read_gp_di_sw();
  return reading;
}

std::string format_reading(const Reading& reading) {
  std::ostringstream line;
  line << "axes";
  for (const int16_t value : reading.axes) {
    line << ' ';
    if (value == PADLINK_NO_AXIS)
      line << "none";
    else
      line << value;
  }
  line << "  switches";
  for (int i = 0; i < 4; ++i)
    line << ' ' << (i + 1) << (reading.switches & (1 << i) ? ":open" : ":closed");
  line << "  stick " << (reading.find == -1 ? "seen" : "not seen");
  return line.str();
}

}  // namespace padlink::monitor
