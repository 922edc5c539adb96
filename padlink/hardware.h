// Real game adapter and timer ports, where the system lets user code reach them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "padlink/ports.h"

namespace padlink {

// True when the kernel's timer list names the PIT as a clock-event device: then
// the kernel's own tick comes from counter 0, and writing it would disturb the clock.
bool TimerListNamesPit(std::string_view timerList);

struct HardwareAccess {
  // Asks for access to one port: 0 when granted, otherwise the system's error number.
  std::function<int(std::uint16_t port)> requestPort;
  // The text of /proc/timer_list, or nothing when it cannot be read.
  std::function<std::optional<std::string>()> readTimerList;
  // A refusal to root is not for want of rights, and must not read as such.
  bool runsAsRoot = false;
};

// Why the system refused a port: its error number in words, with what the user can do.
std::string PortRefusal(int error, bool runsAsRoot);

// The system's own ways (ioperm and /proc/timer_list); on other systems every request fails.
HardwareAccess SystemHardwareAccess();

// Why the real ports may not be used, or nothing when they may.
std::optional<std::string> HardwareRefusal(const HardwareAccess& access);

// Direct port access; only for use after HardwareRefusal() found nothing.
std::unique_ptr<PortIo> OpenHardwarePorts();

}  // namespace padlink
