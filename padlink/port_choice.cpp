#include "padlink/port_choice.h"

#include "padlink/joystick.h"
#include "padlink/sim_adapter.h"

namespace padlink {
namespace {

// Only Linux on x86 lets a program reach the ports (with ioperm).
#if defined(__linux__) && (defined(__i386__) || defined(__x86_64__))
constexpr bool kHardwareOffered = true;
#else
constexpr bool kHardwareOffered = false;
#endif

// Both a bare name and a mismatch give an empty view, so matched tells them apart. For the name
// "sim", "sim" matches with nothing after it, "sim:io=5" gives "io=5", and "simple" fails because
// no colon follows.
std::string_view afterColon(std::string_view value, std::string_view name, bool& matched) {
  matched = false;
  if (value.substr(0, name.size()) != name) return {};
  const auto rest = value.substr(name.size());
  if (rest.empty()) {
    matched = true;
    return {};
  }
  if (rest.front() != ':') return {};
  matched = true;
  return rest.substr(1);
}

OpenedPorts nothingConnected(std::string problem) {
  return {std::make_unique<SimAdapter>(SimConfig{}), "sim, nothing connected", std::move(problem)};
}

}  // namespace

PortChoice ParsePortChoice(const char* raw) {
  if (raw == nullptr || *raw == '\0') return DefaultChoice{};
  const std::string_view value = raw;
  bool matched;
  if (const auto fields = afterColon(value, "sim", matched); matched) {
    std::string error;
    auto config = ParseSimConfig(fields, &error);
    if (!config) return BadChoice{std::string(kPortsVariable) + "=" + raw + ": " + error};
    return SimChoice{*config};
  }
  if (const auto device = afterColon(value, "joystick", matched); matched)
    return JoystickChoice{std::string(device)};
  // Compared whole, since this choice takes no fields: "hardware:" ends as a BadChoice.
  if (value == "hardware") {
    if (!kHardwareOffered)
      return BadChoice{std::string(kPortsVariable) +
                       "=hardware: programs cannot reach I/O ports on this system"};
    return HardwareChoice{};
  }
  return BadChoice{std::string(kPortsVariable) + "=" + raw +
                   ": expected sim[:fields], joystick[:device] or hardware"};
}

OpenedPorts OpenPorts(const PortChoice& choice, const HardwareAccess& hardware) {
  if (const auto* sim = std::get_if<SimChoice>(&choice))
    return {std::make_unique<SimAdapter>(sim->config), "sim", ""};

  if (std::holds_alternative<DefaultChoice>(choice)) {
    if (auto stick = OpenJoystick(kDefaultJoystick))
      return {std::make_unique<SimAdapter>(SimConfig{}, std::move(stick)),
              std::string("joystick ") + kDefaultJoystick, ""};
    // Nothing was asked for, so a missing joystick is not reported as a problem.
    return nothingConnected("");
  }

  if (const auto* joystick = std::get_if<JoystickChoice>(&choice)) {
    const std::string device = joystick->device.empty() ? kDefaultJoystick : joystick->device;
    if (auto stick = OpenJoystick(device))
      return {std::make_unique<SimAdapter>(SimConfig{}, std::move(stick)), "joystick " + device,
              ""};
    return nothingConnected("joystick " + device + " cannot be opened");
  }

  if (std::holds_alternative<HardwareChoice>(choice)) {
    // The refusal is tested first, so that refused access never gets as far as opening the ports.
    if (auto why = HardwareRefusal(hardware)) return nothingConnected("hardware refused: " + *why);
    if (auto ports = OpenHardwarePorts()) return {std::move(ports), "hardware", ""};
    return nothingConnected("hardware refused: this system has no I/O ports");
  }

  // Only BadChoice is left here; its message becomes the problem text.
  const auto* bad = std::get_if<BadChoice>(&choice);
  return nothingConnected(bad ? bad->message : "");
}

}  // namespace padlink
