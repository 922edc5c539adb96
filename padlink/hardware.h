// Real game adapter and timer ports, where the system lets user code reach them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ports.h"

namespace padlink {

// True when the kernel's timer list names the PIT as a clock-event device: then
// the kernel's own tick comes from counter 0, and writing it would disturb the clock.
bool timer_list_names_pit(std::string_view timer_list);

struct HardwareAccess {
  // Asks for access to one port; false when the system refuses.
  std::function<bool(std::uint16_t port)> request_port;
  // The text of /proc/timer_list, or nothing when it cannot be read.
  std::function<std::optional<std::string>()> read_timer_list;
};

// The system's own ways (ioperm and /proc/timer_list); on other systems every request fails.
HardwareAccess system_hardware_access();

// Why the real ports may not be used, or nothing when they may.
std::optional<std::string> hardware_refusal(const HardwareAccess& access);

// Direct port access; only for use after hardware_refusal() found nothing.
std::unique_ptr<PortIo> open_hardware_ports();

}  // namespace padlink
