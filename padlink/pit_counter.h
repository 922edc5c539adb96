// Counter 0 of an 8254 interval timer, counting in virtual time.
#pragma once

#include <cstdint>

namespace padlink {

inline constexpr uint64_t kPitClockHz = 1193182;

class PitCounter {
 public:
  // Power-on state as the BIOS leaves it: mode 3, count 65536, low then high byte.
  PitCounter();

  void write_control(uint8_t control, uint64_t now_ns);
  void write_data(uint8_t value, uint64_t now_ns);
  uint8_t read_data(uint64_t now_ns);

  uint8_t mode() const { return mode_; }
  // The programmed count as written: 0 stands for 65536.
  uint16_t reload() const { return reload_; }
  bool counting() const { return counting_; }
  uint16_t count_at(uint64_t now_ns) const;

 private:
  enum Access : uint8_t { kLatch = 0, kLowOnly = 1, kHighOnly = 2, kLowHigh = 3 };

  uint8_t next_byte(uint16_t value, bool& high_next);

  uint8_t mode_ = 3;
  Access access_ = kLowHigh;
  uint16_t reload_ = 0;
  bool counting_ = true;
  uint64_t loaded_at_ns_ = 0;

  uint8_t low_written_ = 0;
  bool write_high_next_ = false;

  bool latched_ = false;
  uint16_t latch_ = 0;
  bool read_high_next_ = false;
};

}  // namespace padlink
