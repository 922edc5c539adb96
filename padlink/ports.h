// The port interface the exports work through, and the ports and control
// words of the game adapter and timer counter 0.
#pragma once

#include <cstdint>

namespace padlink {

inline constexpr std::uint16_t kGamePort = 0x201;
inline constexpr std::uint16_t kTimer0Data = 0x40;
inline constexpr std::uint16_t kTimerControl = 0x43;

// Counter 0, low byte then high byte, BCD off.
inline constexpr std::uint8_t kTimer0RateGenerator = 0x34;  // mode 2
inline constexpr std::uint8_t kTimer0SquareWave = 0x36;     // mode 3, the PC's standard setting
inline constexpr std::uint8_t kTimer0Latch = 0x06;          // latch command; mode bits ignored

class PortIo {
 public:
  virtual ~PortIo() = default;
  virtual std::uint8_t Read(std::uint16_t port) = 0;
  virtual void Write(std::uint16_t port, std::uint8_t value) = 0;
  virtual void DisableInterrupts() = 0;
  virtual void EnableInterrupts() = 0;
  // A counted wait takes time on a real machine; a simulated one is told how many
  // iterations ran so that its clock moves on as a real one would.
  virtual void LoopIterations(std::uint32_t count) { (void)count; }
};

}  // namespace padlink
