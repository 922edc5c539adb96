// Counter 0 of an 8254 interval timer, counting in virtual time.
#pragma once

#include <cstdint>

namespace padlink {

inline constexpr std::uint64_t kPitClockHz = 1193182;
// 1193182 and 1e9 share only the factor 2: 596591 steps take exactly half a second.
inline constexpr std::uint64_t kInPhaseNs = 500000000;

class PitCounter {
 public:
  // Power-on state as the BIOS leaves it: mode 3, count 65536, low then high byte.
  PitCounter();

  void WriteControl(std::uint8_t control, std::uint64_t nowNs);
  void WriteData(std::uint8_t value, std::uint64_t nowNs);
  std::uint8_t ReadData(std::uint64_t nowNs);

  std::uint8_t Mode() const { return mode_; }
  // The programmed count as written: 0 stands for 65536.
  std::uint16_t Reload() const { return reload_; }
  bool Counting() const { return counting_; }
  std::uint16_t CountAt(std::uint64_t nowNs) const;
  // The first instant from nowNs on at which a whole number of the counter's steps has passed
  // since it was loaded with no fraction of a step left over (every kInPhaseNs). A measurement
  // that starts there counts the same steps each time for the same span, where one that starts
  // part-way through a step may count one more or one less.
  std::uint64_t InPhaseFrom(std::uint64_t nowNs) const;

 private:
  enum Access : std::uint8_t { kLatch = 0, kLowOnly = 1, kHighOnly = 2, kLowHigh = 3 };

  std::uint8_t NextByte(std::uint16_t value, bool& highNext);

  std::uint8_t mode_ = 3;
  Access access_ = kLowHigh;
  std::uint16_t reload_ = 0;
  bool counting_ = true;
  std::uint64_t loadedAtNs_ = 0;

  std::uint8_t lowWritten_ = 0;
  bool writeHighNext_ = false;

  bool latched_ = false;
  std::uint16_t latch_ = 0;
  bool readHighNext_ = false;
};

}  // namespace padlink
