// Timer counter 0 in virtual time: modes, reloads and the latch.
#include "padlink/pit_counter.h"

#include <gtest/gtest.h>

namespace padlink {
namespace {

// These tests drive a counter by handing it nanosecond times, so no real clock is involved. A
// control word and two count bytes start it. A latch command then freezes the count, and two data
// reads fetch it, low byte first. The tests share no counter, so each starts from the power-on
// state.
constexpr std::uint64_t nsForSteps(std::uint64_t steps) {
  // Rounded up so that exactly `steps` input clocks have passed.
  return (steps * 1000000000u + kPitClockHz - 1) / kPitClockHz;
}

std::uint16_t readLatched(PitCounter& pit, std::uint64_t now) {
  // The low byte is read in a statement of its own because the operands of | have no fixed order
  // of evaluation, and each read moves the counter on to its other byte.
  const std::uint8_t low = pit.ReadData(now);
  return static_cast<std::uint16_t>(low | pit.ReadData(now) << 8);
}

// Control word, low byte, high byte: the order matters, since counting begins with the second data
// write. 1000 is 0x03E8, so 0xE8 goes out before 0x03.
void program(PitCounter& pit, std::uint8_t control, std::uint16_t count, std::uint64_t now) {
  pit.WriteControl(control, now);
  pit.WriteData(static_cast<std::uint8_t>(count), now);
  pit.WriteData(static_cast<std::uint8_t>(count >> 8), now);
}

TEST(PitCounter, CountsDownByOneInMode2AndByTwoInMode3) {
  const struct {
    std::uint8_t control;
    std::uint16_t count;
    std::uint64_t steps;
    std::uint16_t expected;
    const char* why;
  } cases[] = {
      {0x34, 0, 0, 0, "mode 2, count 0 stands for 65536"},
      {0x34, 0, 1, 65535, "mode 2 steps by one"},
      {0x34, 0, 1000, 64536, "mode 2 after 1000 steps"},
      {0x34, 0, 65535, 1, "mode 2 runs down to 1"},
      {0x34, 0, 65536, 0, "then reloads"},
      {0x34, 1000, 999, 1, "mode 2 with a short count"},
      {0x34, 1000, 1000, 1000, "reloads after N steps"},
      {0x36, 0, 1, 65534, "mode 3 steps by two"},
      {0x36, 0, 1000, 63536, "mode 3 after 1000 steps"},
      {0x36, 0, 32767, 2, "mode 3 runs down to 2 in half the time"},
      {0x36, 0, 32768, 0, "then reloads for the other half"},
  };
  for (const auto& c : cases) {
    PitCounter pit;
    program(pit, c.control, c.count, 0);
    // The latch is taken at the step under test. In mode 3, 32767 steps of two take 65536 down to
    // 2.
    pit.WriteControl(0x06, nsForSteps(c.steps));
    EXPECT_EQ(readLatched(pit, nsForSteps(c.steps)), c.expected) << c.why;
  }
}

TEST(PitCounter, LatchHoldsUntilBothBytesAreReadAndASecondLatchIsIgnored) {
  PitCounter pit;
  program(pit, 0x34, 0, 0);
  pit.WriteControl(0x06, nsForSteps(100));  // latches 65436 = 0xFF9C
  EXPECT_EQ(pit.ReadData(nsForSteps(200)), 0x9C);
  pit.WriteControl(0x06, nsForSteps(300));  // ignored: the first is half read
  // A second latch would have held 65236 = 0xFED4, so a high byte of 0xFF rather than 0xFE shows
  // that the first one is still in place.
  EXPECT_EQ(pit.ReadData(nsForSteps(400)), 0xFF);
  // Released: a new latch takes the count of its own moment.
  pit.WriteControl(0x06, nsForSteps(500));
  EXPECT_EQ(readLatched(pit, nsForSteps(600)), 65036);
}

TEST(PitCounter, AControlWordStopsTheCounterUntilACountIsWritten) {
  PitCounter pit;
  EXPECT_EQ(pit.Mode(), 3) << "the power-on setting";
  EXPECT_TRUE(pit.Counting());
  pit.WriteControl(0x34, 1000);
  EXPECT_FALSE(pit.Counting());
  EXPECT_EQ(pit.Mode(), 2);
  pit.WriteData(0x00, 2000);
  EXPECT_FALSE(pit.Counting()) << "half a count written";
  pit.WriteData(0x00, 3000);
  EXPECT_TRUE(pit.Counting());
  EXPECT_EQ(pit.CountAt(3000), 0) << "counting starts from the write";
  // Ten steps are counted from the second data write at 3000, not from the control word at 1000:
  // 65536 - 10 = 65526.
  EXPECT_EQ(pit.CountAt(3000 + nsForSteps(10)), 65526);
}

TEST(PitCounter, OtherCountersAreIgnored) {
  PitCounter pit;
  pit.WriteControl(0xB6, 0);  // counter 2, the speaker
  EXPECT_EQ(pit.Mode(), 3);
  EXPECT_TRUE(pit.Counting());
}

}  // namespace
}  // namespace padlink
