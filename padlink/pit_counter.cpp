#include "pit_counter.h"

namespace padlink {
namespace {

uint64_t steps_between(uint64_t from_ns, uint64_t to_ns) {
  const uint64_t ns = to_ns > from_ns ? to_ns - from_ns : 0;
  // Split so the product cannot overflow however long the counter has run.
  const uint64_t seconds = ns / 1000000000u;
  const uint64_t rest = ns % 1000000000u;
  return seconds * kPitClockHz + rest * kPitClockHz / 1000000000u;
}

}  // namespace

PitCounter::PitCounter() = default;

void PitCounter::write_control(uint8_t control, uint64_t now_ns) {
  if ((control >> 6) != 0) return;  // counters 1 and 2 and read-back are not modelled
  const auto access = static_cast<Access>((control >> 4) & 3);
  if (access == kLatch) {
    // A second latch before the first has been read leaves the first in place.
    if (!latched_) {
      latch_ = count_at(now_ns);
      latched_ = true;
      read_high_next_ = false;
    }
    return;
  }
  access_ = access;
  mode_ = (control >> 1) & 7;
  if (mode_ > 5) mode_ -= 4;  // 6 and 7 are aliases of 2 and 3
  // A control word resets the counter's logic: it waits for a new count.
  counting_ = false;
  latched_ = false;
  read_high_next_ = false;
  write_high_next_ = false;
}

void PitCounter::write_data(uint8_t value, uint64_t now_ns) {
  switch (access_) {
    case kLowOnly:
      reload_ = value;
      break;
    case kHighOnly:
      reload_ = static_cast<uint16_t>(value << 8);
      break;
    default:
      if (!write_high_next_) {
        low_written_ = value;
        write_high_next_ = true;
        return;
      }
      write_high_next_ = false;
      reload_ = static_cast<uint16_t>(low_written_ | value << 8);
      break;
  }
  counting_ = true;
  loaded_at_ns_ = now_ns;
}

uint8_t PitCounter::next_byte(uint16_t value, bool& high_next) {
  switch (access_) {
    case kLowOnly:
      return static_cast<uint8_t>(value);
    case kHighOnly:
      return static_cast<uint8_t>(value >> 8);
    default: {
      const bool high = high_next;
      high_next = !high_next;
      return static_cast<uint8_t>(high ? value >> 8 : value);
    }
  }
}

uint8_t PitCounter::read_data(uint64_t now_ns) {
  if (latched_) {
    const uint8_t byte = next_byte(latch_, read_high_next_);
    // The latch holds until every byte of it has been read.
    if (access_ != kLowHigh || !read_high_next_) latched_ = false;
    return byte;
  }
  return next_byte(count_at(now_ns), read_high_next_);
}

uint16_t PitCounter::count_at(uint64_t now_ns) const {
  const uint32_t full = reload_ == 0 ? 65536u : reload_;
  if (!counting_) return reload_;
  const uint64_t steps = steps_between(loaded_at_ns_, now_ns);
  switch (mode_) {
    case 2:
      // N, N-1, ..., 1, then N again.
      return static_cast<uint16_t>(full - steps % full);
    case 3: {
      // Two halves of N/2 steps, each counting N, N-2, ..., 2. An odd N is taken
      // as N-1, which is within a step of what the chip does.
      const uint32_t even = full & ~1u;
      const uint32_t half = even / 2 == 0 ? 1 : even / 2;
      return static_cast<uint16_t>(even - 2 * (steps % half));
    }
    default:
      // The one-shot and strobe modes count down once and wrap through 0xFFFF.
      return static_cast<uint16_t>(full - steps % 65536u);
  }
}

}  // namespace padlink
