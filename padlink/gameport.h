// The game-port routines behind the exports, each run against a PortIo.
#pragma once

#include <cstdint>

#include "ports.h"

namespace padlink {

inline constexpr uint16_t kDetectionWait = 8191;
inline constexpr uint16_t kPollLimit = 8191;  // the counter starts here: at most 8190 reads
inline constexpr uint16_t kTrailingWait = 65535;

int16_t find_gp(PortIo& io);
void config_gp(PortIo& io);
void reset_gp(PortIo& io);
int16_t read_gp_ad_sw(PortIo& io, uint16_t portnum_word);
int16_t read_gp_di_sw(PortIo& io);
int16_t read_di_sw(PortIo& io);

}  // namespace padlink
