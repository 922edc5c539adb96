// Fuzz target: any text as PADLINK_PORTS (up to its first NUL, as the environment holds it).
// Unset or empty is the default; a simulator's fields are taken only within their ranges and
// read back the same when written out; a joystick is the device named; anything refused is
// explained, names the variable, and falls back to the simulator with nothing connected.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "padlink/port_choice.h"

namespace {

using namespace padlink;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "ports_fuzzer: %s\n", what);
  std::abort();
}

std::string written(const SimConfig& c) {
  std::string axes, pressed;
  for (std::size_t i = 0; i < c.inputs.ohms.size(); ++i) {
    if (i) axes += ",";
    axes += c.inputs.ohms[i] ? std::to_string(*c.inputs.ohms[i]) : "-";
    if (c.inputs.pressed[i]) pressed += (pressed.empty() ? "" : ",") + std::to_string(i + 1);
  }
  return "sim:axes=" + axes + ";pressed=" + pressed + ";io=" + std::to_string(c.ioNs) +
         ";loop=" + std::to_string(c.loopNs);
}

bool same(const SimConfig& a, const SimConfig& b) {
  return a.inputs.ohms == b.inputs.ohms && a.inputs.pressed == b.inputs.pressed &&
         a.ioNs == b.ioNs && a.loopNs == b.loopNs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string value(reinterpret_cast<const char*>(data), size);
  value = value.c_str();
  PortChoice choice = ParsePortChoice(value.c_str());
  check(std::holds_alternative<DefaultChoice>(choice) == value.empty(),
        "the default is not exactly the empty value");
  if (const auto* sim = std::get_if<SimChoice>(&choice)) {
    check(value.rfind("sim", 0) == 0, "a simulator not asked for");
    for (const auto& ohms : sim->config.inputs.ohms)
      check(!ohms || *ohms <= kMaxOhms, "a resistance out of range");
    check(sim->config.ioNs <= kMaxTimeNs && sim->config.loopNs <= kMaxTimeNs,
          "a time out of range");
    PortChoice again = ParsePortChoice(written(sim->config).c_str());
    const auto* back = std::get_if<SimChoice>(&again);
    check(back && same(back->config, sim->config), "the fields written out read differently");
    OpenedPorts opened = OpenPorts(choice, HardwareAccess{});
    check(opened.io && opened.problem.empty(), "the simulator asked for was not opened");
  } else if (const auto* stick = std::get_if<JoystickChoice>(&choice)) {
    check(value == "joystick" + std::string(stick->device.empty() ? "" : ":") + stick->device ||
              value == "joystick:",
          "a joystick other than the one named");
  } else if (const auto* bad = std::get_if<BadChoice>(&choice)) {
    check(bad->message.rfind(std::string(kPortsVariable) + "=", 0) == 0,
          "a refusal that does not name the variable");
    OpenedPorts opened = OpenPorts(choice, HardwareAccess{});
    check(opened.io && opened.problem == bad->message,
          "a refusal without the fallback and its reason");
  } else if (std::holds_alternative<HardwareChoice>(choice)) {
    check(value == "hardware", "hardware not asked for");
  }
  return 0;
}
