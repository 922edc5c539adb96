// The settings of the simulated game adapter and their text form,
// "axes=R1,R2,R3,R4;pressed=1,4;io=NS;loop=NS" (every field optional).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace padlink {

// What hangs on the adapter's inputs: a resistance per axis (none = nothing
// connected, the axis never runs out) and which switches are closed.
struct StickInputs {
  std::array<std::optional<std::uint32_t>, 4> ohms{};
  std::array<bool, 4> pressed{};
};

struct SimConfig {
  StickInputs inputs;
  std::uint32_t ioNs = 1000;  // one ISA bus access
  // One iteration of a counted wait on a machine of about 1990 (a 286 or 386SX):
  // long enough that the detection wait outlasts every connected axis.
  std::uint32_t loopNs = 1000;
};

inline constexpr std::uint32_t kMaxOhms = 100000000;     // 100 Mohm
inline constexpr std::uint32_t kMaxTimeNs = 1000000000;  // 1 s

// Reads the fields after "sim:"; on error, says what is wrong in *error.
std::optional<SimConfig> ParseSimConfig(std::string_view text, std::string* error);

}  // namespace padlink
