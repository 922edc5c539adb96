#include "padlink/pit_counter.h"

namespace padlink {
namespace {

// A field of the control word: where it starts and the mask of its width.
struct Field {
  unsigned shift;
  unsigned mask;
  unsigned Of(std::uint8_t control) const { return (control >> shift) & mask; }
};
// SC, bits 7-6: the counter, or read-back. RW, bits 5-4: the access. M, bits 3-1: the mode.
// Bit 0 (BCD) is not modelled.
constexpr Field kSelect{6, 3}, kAccessField{4, 3}, kModeField{1, 7};
// A 16-bit count goes through the 8-bit port a byte at a time.
constexpr unsigned kHighByteShift = 8;

std::uint64_t stepsBetween(std::uint64_t fromNs, std::uint64_t toNs) {
  const std::uint64_t ns = toNs > fromNs ? toNs - fromNs : 0;
  // Split so the product cannot overflow however long the counter has run.
  const std::uint64_t seconds = ns / 1000000000u;
  const std::uint64_t rest = ns % 1000000000u;
  return seconds * kPitClockHz + rest * kPitClockHz / 1000000000u;
}

}  // namespace

PitCounter::PitCounter() = default;

void PitCounter::WriteControl(std::uint8_t control, std::uint64_t nowNs) {
  if (kSelect.Of(control) != 0) return;  // counters 1 and 2 and read-back are not modelled
  const auto access = static_cast<Access>(kAccessField.Of(control));
  if (access == kLatch) {
    // A second latch before the first has been read leaves the first in place.
    if (!latched_) {
      latch_ = CountAt(nowNs);
      latched_ = true;
      readHighNext_ = false;
    }
    return;
  }
  access_ = access;
  mode_ = static_cast<std::uint8_t>(kModeField.Of(control));
  if (mode_ > 5) mode_ -= 4;  // 6 and 7 are aliases of 2 and 3
  // A control word resets the counter's logic: it waits for a new count.
  counting_ = false;
  latched_ = false;
  readHighNext_ = false;
  writeHighNext_ = false;
}

void PitCounter::WriteData(std::uint8_t value, std::uint64_t nowNs) {
  switch (access_) {
    case kLowOnly:
      reload_ = value;
      break;
    case kHighOnly:
      reload_ = static_cast<std::uint16_t>(value << kHighByteShift);
      break;
    default:
      if (!writeHighNext_) {
        lowWritten_ = value;
        writeHighNext_ = true;
        return;
      }
      writeHighNext_ = false;
      reload_ = static_cast<std::uint16_t>(lowWritten_ | value << kHighByteShift);
      break;
  }
  counting_ = true;
  loadedAtNs_ = nowNs;
}

std::uint8_t PitCounter::NextByte(std::uint16_t value, bool& highNext) {
  switch (access_) {
    case kLowOnly:
      return static_cast<std::uint8_t>(value);
    case kHighOnly:
      return static_cast<std::uint8_t>(value >> kHighByteShift);
    default: {
      const bool high = highNext;
      highNext = !highNext;
      return static_cast<std::uint8_t>(high ? value >> kHighByteShift : value);
    }
  }
}

std::uint8_t PitCounter::ReadData(std::uint64_t nowNs) {
  if (latched_) {
    const std::uint8_t byte = NextByte(latch_, readHighNext_);
    // The latch holds until every byte of it has been read.
    if (access_ != kLowHigh || !readHighNext_) latched_ = false;
    return byte;
  }
  return NextByte(CountAt(nowNs), readHighNext_);
}

std::uint64_t PitCounter::InPhaseFrom(std::uint64_t nowNs) const {
  if (nowNs <= loadedAtNs_) return nowNs;
  const std::uint64_t past = (nowNs - loadedAtNs_) % kInPhaseNs;
  return past == 0 ? nowNs : nowNs + (kInPhaseNs - past);
}

std::uint16_t PitCounter::CountAt(std::uint64_t nowNs) const {
  const std::uint32_t full = reload_ == 0 ? 65536u : reload_;
  if (!counting_) return reload_;
  const std::uint64_t steps = stepsBetween(loadedAtNs_, nowNs);
  switch (mode_) {
    case 2:
      // N, N-1, ..., 1, then N again.
      return static_cast<std::uint16_t>(full - steps % full);
    case 3: {
      // Two halves of N/2 steps, each counting N, N-2, ..., 2. An odd N is taken
      // as N-1, which is within a step of what the chip does.
      const std::uint32_t even = full & ~1u;
      const std::uint32_t half = even / 2 == 0 ? 1 : even / 2;
      return static_cast<std::uint16_t>(even - 2 * (steps % half));
    }
    default:
      // The one-shot and strobe modes count down once and wrap through 0xFFFF.
      return static_cast<std::uint16_t>(full - steps % 65536u);
  }
}

}  // namespace padlink
