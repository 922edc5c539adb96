// The routines against the simulated adapter and timer: readings as the
// hardware would give them, in virtual time.
#include "padlink/sim_adapter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "padlink/gameport.h"

namespace padlink {
namespace {

SimConfig withAxes(std::optional<std::uint32_t> a1, std::optional<std::uint32_t> a2 = {},
                   std::optional<std::uint32_t> a3 = {}, std::optional<std::uint32_t> a4 = {}) {
  SimConfig config;
  config.inputs.ohms = {a1, a2, a3, a4};
  return config;
}

// Timer steps for a one-shot of this resistance, in mode 2.
double stepsFor(std::uint32_t ohms) {
  return (kOneShotBaseNs + kOneShotNsPerOhm * ohms) * 1e-9 * kPitClockHz;
}

TEST(SimAdapter, ReadingsFollowTheResistanceInMode2) {
  for (const std::uint32_t ohms : {0u, 1000u, 50000u, 100000u}) {
    SimAdapter sim(withAxes(ohms));
    ConfigGp(sim);
    const std::int16_t reading = ReadGpAdSw(sim, 1);
    // One poll (a bus read and a loop iteration, 2 us) is the resolution.
    EXPECT_NEAR(reading, stepsFor(ohms), 3.0) << ohms << " ohms";
  }
}

// What a monitor shows many times a second: a fixed resistance must not wander by a step from
// one reading to the next, whatever came between them.
TEST(SimAdapter, AFixedResistanceReadsTheSameEveryTime) {
  const struct {
    std::uint32_t ohms;
    std::uint32_t ioNs;
    const char* why;
  } cases[] = {
      {0, 1000, "no resistance"},
      {100000, 1000, "the largest"},
      {1234, 777, "a bus time that shares nothing with the timer's step"},
  };
  for (const auto& c : cases) {
    SimConfig config = withAxes(c.ohms, {}, 100000);
    config.ioNs = c.ioNs;
    SimAdapter sim(config);
    ConfigGp(sim);
    const std::int16_t first = ReadGpAdSw(sim, 1);
    for (int i = 0; i < 50; ++i) {
      FindGp(sim);
      ASSERT_EQ(ReadGpAdSw(sim, 1), first) << c.why << ", reading " << i;
      ReadGpAdSw(sim, 3);  // a reading of another length between them
      ReadGpDiSw(sim);
    }
  }
}

TEST(SimAdapter, ReadingsGrowLinearlyWithTheResistance) {
  SimAdapter sim(withAxes(0, 50000, 100000));
  ConfigGp(sim);
  const std::int16_t r0 = ReadGpAdSw(sim, 1);
  const std::int16_t r50 = ReadGpAdSw(sim, 2);
  const std::int16_t r100 = ReadGpAdSw(sim, 3);
  EXPECT_LT(r0, r50);
  EXPECT_NEAR(r100 - r50, r50 - r0, 3) << r0 << " " << r50 << " " << r100;
}

TEST(SimAdapter, Mode3DoublesTheReading) {
  SimAdapter sim(withAxes(50000));
  ConfigGp(sim);
  const std::int16_t mode2 = ReadGpAdSw(sim, 1);
  ResetGp(sim);
  const std::int16_t mode3 = ReadGpAdSw(sim, 1);
  EXPECT_NEAR(mode3, 2 * mode2, 4) << mode2 << " then " << mode3;
}

TEST(SimAdapter, TheStandardSettingGivesMode3ReadingsWithoutConfig) {
  SimAdapter sim(withAxes(50000));
  EXPECT_NEAR(ReadGpAdSw(sim, 1), 2 * stepsFor(50000), 5);
}

TEST(SimAdapter, NothingConnectedGivesUpAfter8190Reads) {
  SimAdapter sim(withAxes(50000));
  ConfigGp(sim);
  for (std::uint16_t axis = 2; axis <= 4; ++axis) {
    const std::uint64_t before = sim.GamePortReads();
    EXPECT_EQ(ReadGpAdSw(sim, axis), -2) << "axis " << axis;
    EXPECT_EQ(sim.GamePortReads() - before, 8190u) << "axis " << axis;
    EXPECT_TRUE(sim.InterruptsEnabled()) << "axis " << axis;
  }
}

TEST(SimAdapter, AnAxisAlreadyRunOutAtTheFirstPollGivesASmallCount) {
  // A 30 us bus outlasts a 24.2 us one-shot before the first poll.
  SimConfig config = withAxes(0);
  config.ioNs = 30000;
  SimAdapter sim(config);
  ConfigGp(sim);
  const std::int16_t reading = ReadGpAdSw(sim, 1);
  EXPECT_EQ(sim.GamePortReads(), 1u);
  // Between the latches: the first latch's own write, two counter reads, a loop
  // iteration and the poll.
  EXPECT_NEAR(reading, (4 * 30000 + 1000) * 1e-9 * kPitClockHz, 1.5);
}

TEST(SimAdapter, AReadingAboveTheSignedRangeIsHeldAtTheLargest) {
  // 3 Mohm with a slow bus runs about 33 ms: past 32767 steps, within the poll limit.
  SimConfig config = withAxes(3000000);
  config.ioNs = 5000;
  SimAdapter sim(config);
  ConfigGp(sim);
  EXPECT_EQ(ReadGpAdSw(sim, 1), 32767);
}

TEST(SimAdapter, FindPortSeesAConnectedStickThatHasRunOut) {
  const struct {
    SimConfig config;
    std::int16_t expected;
    const char* why;
  } cases[] = {
      {SimConfig{}, 0, "nothing connected"},
      {withAxes(100000), -1, "a stick at full scale runs out within the detection wait"},
      {withAxes({}, {}, {}, 0), -1, "axis 4 alone"},
      {[] {
         SimConfig c = withAxes(100000);
         c.loopNs = 0;
         return c;
       }(),
       0, "a machine so fast that the stick is still timing"},
  };
  for (const auto& c : cases) {
    SimAdapter sim(c.config);
    EXPECT_EQ(FindGp(sim), c.expected) << c.why;
  }
}

TEST(SimAdapter, ClosedSwitchesReadAsZero) {
  const struct {
    std::array<bool, 4> pressed;
    std::int16_t di, in_place;
    const char* why;
  } cases[] = {
      {{false, false, false, false}, 15, 0xF0, "all open"},
      {{true, false, false, false}, 14, 0xE0, "switch 1"},
      {{true, false, false, true}, 6, 0x60, "switches 1 and 4"},
  };
  for (const auto& c : cases) {
    SimConfig config;
    config.inputs.pressed = c.pressed;
    SimAdapter sim(config);
    EXPECT_EQ(ReadGpDiSw(sim), c.di) << c.why;
    EXPECT_EQ(ReadDiSw(sim), c.in_place) << c.why;
  }
}

TEST(SimAdapter, TimerSettings) {
  SimAdapter twice(SimConfig{});
  ConfigGp(twice);
  ConfigGp(twice);
  EXPECT_EQ(twice.TimerMode(), 2) << "CONFIG_GP twice";
  EXPECT_EQ(twice.TimerReload(), 0) << "count 65536";
  EXPECT_TRUE(twice.TimerCounting());

  SimAdapter resetOnly(SimConfig{});
  ResetGp(resetOnly);
  EXPECT_EQ(resetOnly.TimerMode(), 3) << "RESET_GP alone";
  EXPECT_EQ(resetOnly.TimerReload(), 0);
  EXPECT_TRUE(resetOnly.TimerCounting());
}

TEST(SimAdapter, EveryAccessAndLoopIterationCostsItsTime) {
  SimConfig config;
  config.ioNs = 700;
  config.loopNs = 300;
  SimAdapter sim(config);
  ReadGpDiSw(sim);
  EXPECT_EQ(sim.NowNs(), 700u + 65535u * 300u);
}

}  // namespace
}  // namespace padlink
