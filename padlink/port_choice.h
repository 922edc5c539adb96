// What PADLINK_PORTS asks for, and the ports the library then works through.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "padlink/hardware.h"
#include "padlink/ports.h"
#include "padlink/sim_config.h"

namespace padlink {

inline constexpr const char* kPortsVariable = "PADLINK_PORTS";

struct SimChoice {
  SimConfig config;
};
struct JoystickChoice {
  std::string device;  // empty: the system's first joystick
};
struct HardwareChoice {};
struct DefaultChoice {};  // the variable is unset or empty
struct BadChoice {
  std::string message;
};
using PortChoice =
    std::variant<DefaultChoice, SimChoice, JoystickChoice, HardwareChoice, BadChoice>;

PortChoice ParsePortChoice(const char* value);

struct OpenedPorts {
  std::unique_ptr<PortIo> io;
  std::string description;  // what is in use, in words
  std::string problem;      // why it is not what was asked for; empty when it is
};

// Never fails: what cannot be had falls back to the simulator with nothing connected.
OpenedPorts OpenPorts(const PortChoice& choice, const HardwareAccess& hardware);

}  // namespace padlink
