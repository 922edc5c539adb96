#include "padlink/monitor/reading.h"

#include <sstream>

namespace padlink::monitor {

Reading TakeReading(const LoadedLibrary& library) {
  Reading reading;
  reading.find = library.findGp();
  for (std::uint16_t axis = 1; axis <= 4; ++axis) reading.axes[axis - 1] = library.readGpAdSw(axis);
  reading.switches = library.readGpDiSw();
  return reading;
}

std::string FormatReading(const Reading& reading) {
  std::ostringstream line;
  line << "axes";
  for (const std::int16_t value : reading.axes) {
    line << ' ';
    if (value == PADLINK_NO_AXIS)
      line << "none";
    else
      line << value;
  }
  line << "  switches";
  // A set bit means open: switches 14 gives 1:closed and the other three open.
  for (int i = 0; i < 4; ++i)
    line << ' ' << (i + 1) << (reading.switches & (1 << i) ? ":open" : ":closed");
  line << "  stick " << (reading.find == -1 ? "seen" : "not seen");
  return line.str();
}

}  // namespace padlink::monitor
