#include "padlink/gameport.h"

#include <cstdint>

namespace padlink {
namespace {

// An empty counted loop that the compiler must run in full: on the hardware the
// count is the delay.
void countDown(PortIo& io, std::uint16_t from) {
  volatile std::uint16_t counter = from;
  while (counter != 0) counter = counter - 1;
  io.LoopIterations(from);
}

void setTimer0(PortIo& io, std::uint8_t control) {
  io.Write(kTimerControl, control);
  // Count 0 stands for 65536: the tick stays at 18.2 Hz.
  io.Write(kTimer0Data, 0x00);
  io.Write(kTimer0Data, 0x00);
}

std::uint16_t readLatchedCount(PortIo& io) {
  const std::uint8_t low = io.Read(kTimer0Data);
  const std::uint8_t high = io.Read(kTimer0Data);
  return static_cast<std::uint16_t>(low | high << 8);
}

char axisMask(std::uint8_t portnum) {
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

std::int16_t FindGp(PortIo& io) {
  io.Write(kGamePort, 0x00);
  countDown(io, kDetectionWait);
  const std::int16_t x = io.Read(kGamePort);
  return (x & 0x0F) == 0x0F ? 0 : -1;
}

void ConfigGp(PortIo& io) {
  setTimer0(io, kTimer0RateGenerator);
}

void ResetGp(PortIo& io) {
  setTimer0(io, kTimer0SquareWave);
}

std::int16_t ReadGpAdSw(PortIo& io, std::uint16_t portnumWord) {
  const std::uint8_t portnum = static_cast<std::uint8_t>(portnumWord & 0xFF);
  const char mask = axisMask(portnum);
  std::int16_t errcode = -1;
  std::int16_t advalue;
  bool ranOut = false;
  std::uint16_t start = 0;

  if (mask != 0) {
    io.DisableInterrupts();
    io.Write(kGamePort, kTimer0Latch);  // any byte fires the one-shots; this one is 0x06
    io.Write(kTimerControl, kTimer0Latch);
    start = readLatchedCount(io);

    errcode = -2;
    volatile std::uint16_t poll = kPollLimit;
    for (;;) {
      poll = poll - 1;
      io.LoopIterations(1);
      if (poll == 0) break;
      if ((io.Read(kGamePort) & mask) == 0) {
        ranOut = true;
        break;
      }
    }
  }

  if (ranOut) {
    io.Write(kTimerControl, kTimer0Latch);
    io.EnableInterrupts();
    const std::uint16_t end = readLatchedCount(io);
    // The counter runs down; modulo 65536 covers one pass through its reload.
    const std::uint16_t steps = static_cast<std::uint16_t>(start - end);
    // A count above the 16-bit signed range would read as an error result.
    advalue = steps > INT16_MAX ? INT16_MAX : static_cast<std::int16_t>(steps);
  } else {
    advalue = errcode;
    io.EnableInterrupts();
  }

  countDown(io, kTrailingWait);
  return advalue;
}

std::int16_t ReadGpDiSw(PortIo& io) {
  const std::int16_t Din = (io.Read(kGamePort) >> 4) & 0x0F;
  countDown(io, kTrailingWait);
  return Din;
}

std::int16_t ReadDiSw(PortIo& io) {
  const std::int16_t Din = io.Read(kGamePort) & 0xF0;
  countDown(io, kTrailingWait);
  return Din;
}

}  // namespace padlink
