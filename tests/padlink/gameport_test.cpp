// The game-port routines against a scripted port: which ports they touch, in
// what order, and what they make of the bytes they read.
#include "padlink/gameport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "scripted_port.h"

namespace padlink {
namespace {

using testing::Cli;
using testing::R;
using testing::ScriptedPort;
using testing::Sti;
using testing::W;

// Turns the recorded port accesses into one line of text for failure messages.
std::string describeLog(const std::vector<testing::Access>& log) {
  std::string text;
  for (const auto& a : log) text += testing::Describe(a) + "; ";
  return text;
}

TEST(ReadAxis, InvalidAxisNumbersTouchNoPortAndLeaveInterruptsEnabled) {
  const struct {
    std::uint16_t word;
    const char* why;
  } cases[] = {
      {0, "axis 0"},
      {5, "axis 5"},
      {255, "axis 255"},
      {0x0100, "only the low byte counts: 0x0100 is axis 0"},
      {0x0105, "0x0105 is axis 5"},
  };
  for (const auto& c : cases) {
    ScriptedPort port;
    port.interruptsEnabled = false;  // enabled on the way out even though never disabled
    EXPECT_EQ(ReadGpAdSw(port, c.word), -1) << c.why;
    EXPECT_FALSE(port.TouchedAPort()) << c.why << ": " << describeLog(port.log);
    EXPECT_TRUE(port.interruptsEnabled) << c.why;
    // Even a refused axis number takes the closing delay, but no poll is counted.
    EXPECT_EQ(port.loopIterationsRun, kTrailingWait) << c.why << ": the trailing wait runs";
  }
}

TEST(ReadAxis, OnlyTheLowByteOfTheWordSelectsTheAxis) {
  // Axis bit 0 low, the others high: only axis 1 runs out.
  const struct {
    std::uint16_t word;
    std::int16_t expected;
    const char* why;
  } cases[] = {
      {0x0001, 768, "axis 1"},
      {0x0101, 768, "0x0101 acts as axis 1"},
      {0xFF01, 768, "0xFF01 acts as axis 1"},
      {0x0102, -2, "0x0102 is axis 2, which never runs out here"},
  };
  for (const auto& c : cases) {
    ScriptedPort port;
    // Bit 0 is low, so axis 1 has run out at the first poll. Bit 1 stays high, so axis 2 polls up
    // to the limit and gives -2.
    port.gamePort = [](int) { return std::uint8_t{0xFE}; };
    // Start count, then end count. The timer counts down, so the reading is 0x0400 - 0x0100 = 768.
    port.SetCounts(0x0400, 0x0100);
    EXPECT_EQ(ReadGpAdSw(port, c.word), c.expected) << c.why;
  }
}

TEST(ReadAxis, EachAxisNumberPollsItsOwnBit) {
  for (std::uint16_t axis = 1; axis <= 4; ++axis) {
    // Axis 1 is bit 0 and axis 4 is bit 3; axis 3, for example, gives the mask 4.
    const std::uint8_t bit = 1 << (axis - 1);
    ScriptedPort port;
    // Every other axis bit is low from the start; the selected one falls at the 10th poll.
    port.gamePort = [bit](int n) { return static_cast<std::uint8_t>(n < 9 ? 0xF0 | bit : 0xF0); };
    port.SetCounts(0x1000, 0x0F00);
    EXPECT_EQ(ReadGpAdSw(port, axis), 0x100) << "axis " << axis;
    // n counts from 0, so the bit is high for n = 0 to 8 and low at n = 9, the tenth read. Polling
    // a wrong bit would end after one read, as the others are low from the start.
    EXPECT_EQ(port.ReadsOf(kGamePort), 10) << "axis " << axis;
  }
}

TEST(ReadAxis, NothingConnectedGivesUpAfter8190ReadsWithInterruptsEnabled) {
  ScriptedPort port;  // reads 0xFF: no axis ever runs out
  port.SetCounts(0x2000, 0);
  EXPECT_EQ(ReadGpAdSw(port, 1), -2);
  EXPECT_EQ(port.ReadsOf(kGamePort), 8190);
  EXPECT_TRUE(port.interruptsEnabled);

  // Fire, latch, read the start count with interrupts off; no second latch.
  const std::vector<testing::Access> head = {Cli(), W(kGamePort, 0x06), W(kTimerControl, 0x06),
                                             R(kTimer0Data, 0x00), R(kTimer0Data, 0x20)};
  // Checked first and fatally, because the range below would otherwise run past the end of the
  // log.
  ASSERT_GE(port.log.size(), head.size() + 1);
  EXPECT_EQ(std::vector(port.log.begin(), port.log.begin() + head.size()), head)
      << describeLog(port.log);
  // Interrupts come back on as the last port action, so after giving up no end count is read.
  EXPECT_EQ(port.log.back(), Sti());
  // The single write is the latch for the start count.
  EXPECT_EQ(port.WritesTo(kTimerControl), 1);
  EXPECT_EQ(port.loopIterationsRun, std::uint64_t{kPollLimit} + kTrailingWait);
}

// The counter runs down, so the reading is start minus end in 16 bits: 0x0100 - 0xFF00 wraps to
// 512. Results above 32767 are held there, because as signed numbers they would turn negative;
// 65535 steps would look like -1, the answer for an invalid axis.
TEST(ReadAxis, ReadingIsTheCountBetweenTheLatchesModulo65536) {
  const struct {
    std::uint16_t start, end;
    std::int16_t expected;
    const char* why;
  } cases[] = {
      {0x0400, 0x0100, 768, "plain difference"},
      {0x0100, 0xFF00, 512, "the counter passed its reload once"},
      {0x1234, 0x1234, 0, "no step between the latches"},
      {0x0000, 0xFFFF, 1, "count 0 stands for 65536"},
      {0x8000, 0x0001, 32767, "the largest reading"},
      {0xFFFF, 0x7FFF, 32767, "above the signed range: held at the largest, not negative"},
      {0x0000, 0x0001, 32767, "65535 steps: held at the largest, not an error result"},
  };
  for (const auto& c : cases) {
    ScriptedPort port;
    // All axis bits are low, so polling ends at once and only the two counts decide the result.
    port.gamePort = [](int) { return std::uint8_t{0xF0}; };
    port.SetCounts(c.start, c.end);
    EXPECT_EQ(ReadGpAdSw(port, 1), c.expected) << c.why;
  }
}

TEST(ReadAxis, AnAxisAlreadyLowAtTheFirstPollIsAReadingNotAnError) {
  ScriptedPort port;
  port.gamePort = [](int) { return std::uint8_t{0xF0}; };
  port.SetCounts(0x0105, 0x0100);
  EXPECT_EQ(ReadGpAdSw(port, 3), 5);
  EXPECT_EQ(port.ReadsOf(kGamePort), 1);

  // Latch the end count, enable interrupts, then read it.
  const std::vector<testing::Access> tail = {R(kGamePort, 0xF0), W(kTimerControl, 0x06), Sti(),
                                             R(kTimer0Data, 0x00), R(kTimer0Data, 0x01)};
  ASSERT_GE(port.log.size(), tail.size());
  EXPECT_EQ(std::vector(port.log.end() - tail.size(), port.log.end()), tail)
      << describeLog(port.log);
}

// The low four bits are the axes. The result is 0 only while all of them are still high; a single
// low bit, as in 0x0E, already gives -1, which means that something is connected.
TEST(FindPort, LooksAtTheAxisBitsAfterTheDetectionWait) {
  const struct {
    std::uint8_t portByte;
    std::int16_t expected;
    const char* why;
  } cases[] = {
      {0xFF, 0, "port reads 0xFF"},         {0x0F, 0, "all four axes still timing"},
      {0x0E, -1, "axis 1 has run out"},     {0xF7, -1, "axis 4 has run out"},
      {0xF0, -1, "every axis has run out"},
  };
  for (const auto& c : cases) {
    ScriptedPort port;
    port.gamePort = [&c](int) { return c.portByte; };
    EXPECT_EQ(FindGp(port), c.expected) << c.why;
    // One write fires the one-shots and one read follows the wait. Interrupts are not touched, as
    // the full log shows.
    EXPECT_EQ(port.log, (std::vector{W(kGamePort, 0x00), R(kGamePort, c.portByte)}))
        << c.why << ": " << describeLog(port.log);
    EXPECT_EQ(port.loopIterationsRun, kDetectionWait) << c.why;
  }
}

// A closed switch reads 0 in the upper four bits. One reader moves them down and the other leaves
// them in place: 0x6F gives 6 and 0x60, and 0xB5 gives 11 and 0xB0.
TEST(Switches, BothReadersReportThePortBitsAsRead) {
  const struct {
    std::uint8_t portByte;
    std::int16_t di, in_place;
    const char* why;
  } cases[] = {
      {0xFF, 15, 0xF0, "all open"},
      {0xEF, 14, 0xE0, "switch 1 closed"},
      {0x6F, 6, 0x60, "switches 1 and 4 closed"},
      {0x00, 0, 0x00, "all closed, axis bits ignored"},
      {0xB5, 11, 0xB0, "switch 3 closed, axis bits ignored"},
  };
  for (const auto& c : cases) {
    ScriptedPort port;
    port.gamePort = [&c](int) { return c.portByte; };
    EXPECT_EQ(ReadGpDiSw(port), c.di) << c.why;
    EXPECT_EQ(ReadDiSw(port), c.in_place) << c.why;
    EXPECT_EQ(port.log, (std::vector{R(kGamePort, c.portByte), R(kGamePort, c.portByte)}))
        << c.why << ": neither fires the one-shots nor masks interrupts";
    // Two waits, since each of the two readers ends with one.
    EXPECT_EQ(port.loopIterationsRun, 2u * kTrailingWait) << c.why;
  }
}

// Each call writes the control word and then the count as two zero bytes, which the timer takes as
// 65536. The control words select mode 2 (0x34) and mode 3 (0x36), in which the count drops by two
// per step. Calling ConfigGp twice shows that it repeats all its writes.
TEST(Timer, ConfigAndResetWriteTheirControlWordAndCount65536) {
  ScriptedPort port;
  ConfigGp(port);
  ConfigGp(port);
  ResetGp(port);
  EXPECT_EQ(port.log, (std::vector{W(kTimerControl, 0x34), W(kTimer0Data, 0), W(kTimer0Data, 0),
                                   W(kTimerControl, 0x34), W(kTimer0Data, 0), W(kTimer0Data, 0),
                                   W(kTimerControl, 0x36), W(kTimer0Data, 0), W(kTimer0Data, 0)}))
      << describeLog(port.log);
}

// High axis bits mean still timing and high switch bits mean open, so a port that floats at 0xFF
// gives no stick, no axis and no pressed switch.
TEST(PortThatAlwaysReadsFF, LooksLikeNothingConnected) {
  ScriptedPort port;
  EXPECT_EQ(FindGp(port), 0);
  for (std::uint16_t axis = 1; axis <= 4; ++axis) EXPECT_EQ(ReadGpAdSw(port, axis), -2) << axis;
  EXPECT_EQ(ReadGpDiSw(port), 15);
  EXPECT_EQ(ReadDiSw(port), 0xF0);
}

}  // namespace
}  // namespace padlink
