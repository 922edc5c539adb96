#include "gameport.h"

#include <cstdint>

namespace padlink {
namespace {

// An empty counted loop that the compiler must run in full: on the hardware the
// count is the delay.
void count_down(PortIo& io, uint16_t from) {
  volatile uint16_t counter = from;
  while (counter != 0) counter = counter - 1;
  io.loop_iterations(from);
}

void set_timer0(PortIo& io, uint8_t control) {
  io.write(kTimerControl, control);
  // Count 0 stands for 65536: the tick stays at 18.2 Hz.
  io.write(kTimer0Data, 0x00);
  io.write(kTimer0Data, 0x00);
}

uint16_t read_latched_count(PortIo& io) {
  const uint8_t low = io.read(kTimer0Data);
  const uint8_t high = io.read(kTimer0Data);
  return static_cast<uint16_t>(low | high << 8);
}

char axis_mask(uint8_t portnum) {
  switch (portnum) {
    case 1:
      return 0x01;
    case 2:
      return 0x02;
    case 3:
      return 0x04;
    case 4:
      return 0x08;
    default:
      return 0;
  }
}

}  // namespace

int16_t find_gp(PortIo& io) {
  io.write(kGamePort, 0x00);
  count_down(io, kDetectionWait);
  const int16_t x = io.read(kGamePort);
  return (x & 0x0F) == 0x0F ? 0 : -1;
}

void config_gp(PortIo& io) {
  set_timer0(io, kTimer0RateGenerator);
}

void reset_gp(PortIo& io) {
  set_timer0(io, kTimer0SquareWave);
}

int16_t read_gp_ad_sw(PortIo& io, uint16_t portnum_word) {
  const uint8_t portnum = static_cast<uint8_t>(portnum_word & 0xFF);
  const char mask = axis_mask(portnum);
  int16_t errcode = -1;
  int16_t advalue;
  bool ran_out = false;
  uint16_t start = 0;

  if (mask != 0) {
    io.disable_interrupts();
    io.write(kGamePort, kTimer0Latch);  // any byte fires the one-shots; this one is 0x06
    io.write(kTimerControl, kTimer0Latch);
    start = read_latched_count(io);

    errcode = -2;
    volatile uint16_t poll = kPollLimit;
    for (;;) {
      poll = poll - 1;
      io.loop_iterations(1);
      if (poll == 0) break;
      if ((io.read(kGamePort) & mask) == 0) {
        ran_out = true;
        break;
      }
    }
  }

  if (ran_out) {
    io.write(kTimerControl, kTimer0Latch);
    io.enable_interrupts();
    const uint16_t end = read_latched_count(io);
    // The counter runs down; modulo 65536 covers one pass through its reload.
    const uint16_t steps = static_cast<uint16_t>(start - end);
    // A count above the 16-bit signed range would read as an error result.
    advalue = steps > INT16_MAX ? INT16_MAX : static_cast<int16_t>(steps);
  } else {
    advalue = errcode;
    io.enable_interrupts();
  }

  count_down(io, kTrailingWait);
  return advalue;
}

int16_t read_gp_di_sw(PortIo& io) {
  const int16_t Din = (io.read(kGamePort) >> 4) & 0x0F;
  count_down(io, kTrailingWait);
  return Din;
}

int16_t read_di_sw(PortIo& io) {
  const int16_t Din = io.read(kGamePort) & 0xF0;
  count_down(io, kTrailingWait);
  return Din;
}

}  // namespace padlink
