// Timer counter 0 in virtual time: modes, reloads and the latch.
#include "pit_counter.h"

#include <gtest/gtest.h>

namespace padlink {
namespace {

constexpr uint64_t ns_for_steps(uint64_t steps) {
  // Rounded up so that exactly `steps` input clocks have passed.
  return (steps * 1000000000u + kPitClockHz - 1) / kPitClockHz;
}

uint16_t read_latched(PitCounter& pit, uint64_t now) {
  const uint8_t low = pit.read_data(now);
  return static_cast<uint16_t>(low | pit.read_data(now) << 8);
}

void program(PitCounter& pit, uint8_t control, uint16_t count, uint64_t now) {
  pit.write_control(control, now);
  pit.write_data(static_cast<uint8_t>(count), now);
  pit.write_data(static_cast<uint8_t>(count >> 8), now);
}

TEST(PitCounter, CountsDownByOneInMode2AndByTwoInMode3) {
  const struct {
    uint8_t control;
    uint16_t count;
    uint64_t steps;
    uint16_t expected;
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
    pit.write_control(0x06, ns_for_steps(c.steps));
    EXPECT_EQ(read_latched(pit, ns_for_steps(c.steps)), c.expected) << c.why;
  }
}

TEST(PitCounter, LatchHoldsUntilBothBytesAreReadAndASecondLatchIsIgnored) {
  PitCounter pit;
  program(pit, 0x34, 0, 0);
  pit.write_control(0x06, ns_for_steps(100));  // latches 65436 = 0xFF9C
  EXPECT_EQ(pit.read_data(ns_for_steps(200)), 0x9C);
  pit.write_control(0x06, ns_for_steps(300));  // ignored: the first is half read
  EXPECT_EQ(pit.read_data(ns_for_steps(400)), 0xFF);
  // Released: a new latch takes the count of its own moment.
  pit.write_control(0x06, ns_for_steps(500));
  EXPECT_EQ(read_latched(pit, ns_for_steps(600)), 65036);
}

TEST(PitCounter, AControlWordStopsTheCounterUntilACountIsWritten) {
  PitCounter pit;
  EXPECT_EQ(pit.mode(), 3) << "the power-on setting";
  EXPECT_TRUE(pit.counting());
  pit.write_control(0x34, 1000);
  EXPECT_FALSE(pit.counting());
  EXPECT_EQ(pit.mode(), 2);
  pit.write_data(0x00, 2000);
  EXPECT_FALSE(pit.counting()) << "half a count written";
  pit.write_data(0x00, 3000);
  EXPECT_TRUE(pit.counting());
  EXPECT_EQ(pit.count_at(3000), 0) << "counting starts from the write";
  EXPECT_EQ(pit.count_at(3000 + ns_for_steps(10)), 65526);
}

TEST(PitCounter, OtherCountersAreIgnored) {
  PitCounter pit;
  pit.write_control(0xB6, 0);  // counter 2, the speaker
  EXPECT_EQ(pit.mode(), 3);
  EXPECT_TRUE(pit.counting());
}

}  // namespace
}  // namespace padlink
