// The game-port routines behind the exports, each run against a PortIo.
#pragma once

#include <cstdint>

#include "padlink/ports.h"

namespace padlink {

inline constexpr std::uint16_t kDetectionWait = 8191;
inline constexpr std::uint16_t kPollLimit = 8191;  // the counter starts here: at most 8190 reads
inline constexpr std::uint16_t kTrailingWait = 65535;

std::int16_t FindGp(PortIo& io);
void ConfigGp(PortIo& io);
void ResetGp(PortIo& io);
std::int16_t ReadGpAdSw(PortIo& io, std::uint16_t portnumWord);
std::int16_t ReadGpDiSw(PortIo& io);
std::int16_t ReadDiSw(PortIo& io);

}  // namespace padlink
