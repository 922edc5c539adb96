// The routines against the simulated adapter and timer: readings as the
// hardware would give them, in virtual time.
#include "sim_adapter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameport.h"

namespace padlink {
namespace {

SimConfig with_axes(std::optional<uint32_t> a1, std::optional<uint32_t> a2 = {},
                    std::optional<uint32_t> a3 = {}, std::optional<uint32_t> a4 = {}) {
  SimConfig config;
  config.inputs.ohms = {a1, a2, a3, a4};
  return config;
}

// Timer steps for a one-shot of this resistance, in mode 2.
double steps_for(uint32_t ohms) {
  return (kOneShotBaseNs + kOneShotNsPerOhm * ohms) * 1e-9 * kPitClockHz;
}

TEST(SimAdapter, ReadingsFollowTheResistanceInMode2) {
  for (const uint32_t ohms : {0u, 1000u, 50000u, 100000u}) {
    SimAdapter sim(with_axes(ohms));
    config_gp(sim);
    const int16_t reading = read_gp_ad_sw(sim, 1);
    // One poll (a bus read and a loop iteration, 2 us) is the resolution.
    EXPECT_NEAR(reading, steps_for(ohms), 3.0) << ohms << " ohms";
  }
}

TEST(SimAdapter, ReadingsGrowLinearlyWithTheResistance) {
  SimAdapter sim(with_axes(0, 50000, 100000));
  config_gp(sim);
  const int16_t r0 = read_gp_ad_sw(sim, 1);
  const int16_t r50 = read_gp_ad_sw(sim, 2);
  const int16_t r100 = read_gp_ad_sw(sim, 3);
  EXPECT_LT(r0, r50);
  EXPECT_NEAR(r100 - r50, r50 - r0, 3) << r0 << " " << r50 << " " << r100;
}

TEST(SimAdapter, Mode3DoublesTheReading) {
  SimAdapter sim(with_axes(50000));
  config_gp(sim);
  const int16_t mode2 = read_gp_ad_sw(sim, 1);
  reset_gp(sim);
  const int16_t mode3 = read_gp_ad_sw(sim, 1);
  EXPECT_NEAR(mode3, 2 * mode2, 4) << mode2 << " then " << mode3;
}

TEST(SimAdapter, TheStandardSettingGivesMode3ReadingsWithoutConfig) {
  SimAdapter sim(with_axes(50000));
  EXPECT_NEAR(read_gp_ad_sw(sim, 1), 2 * steps_for(50000), 5);
}

TEST(SimAdapter, NothingConnectedGivesUpAfter8190Reads) {
  SimAdapter sim(with_axes(50000));
  config_gp(sim);
  for (uint16_t axis = 2; axis <= 4; ++axis) {
    const uint64_t before = sim.game_port_reads();
    EXPECT_EQ(read_gp_ad_sw(sim, axis), -2) << "axis " << axis;
    EXPECT_EQ(sim.game_port_reads() - before, 8190u) << "axis " << axis;
    EXPECT_TRUE(sim.interrupts_enabled()) << "axis " << axis;
  }
}

TEST(SimAdapter, AnAxisAlreadyRunOutAtTheFirstPollGivesASmallCount) {
  // A 30 us bus outlasts a 24.2 us one-shot before the first poll.
  SimConfig config = with_axes(0);
  config.io_ns = 30000;
  SimAdapter sim(config);
  config_gp(sim);
  const int16_t reading = read_gp_ad_sw(sim, 1);
  EXPECT_EQ(sim.game_port_reads(), 1u);
  // Between the latches: the first latch's own write, two counter reads, a loop
  // iteration and the poll.
  EXPECT_NEAR(reading, (4 * 30000 + 1000) * 1e-9 * kPitClockHz, 1.5);
}

TEST(SimAdapter, AReadingAboveTheSignedRangeIsHeldAtTheLargest) {
  // 3 Mohm with a slow bus runs about 33 ms: past 32767 steps, within the poll limit.
  SimConfig config = with_axes(3000000);
  config.io_ns = 5000;
  SimAdapter sim(config);
  config_gp(sim);
  EXPECT_EQ(read_gp_ad_sw(sim, 1), 32767);
}

TEST(SimAdapter, FindPortSeesAConnectedStickThatHasRunOut) {
  const struct {
    SimConfig config;
    int16_t expected;
    const char* why;
  } cases[] = {
      {SimConfig{}, 0, "nothing connected"},
      {with_axes(100000), -1, "a stick at full scale runs out within the detection wait"},
      {with_axes({}, {}, {}, 0), -1, "axis 4 alone"},
      {[] {
         SimConfig c = with_axes(100000);
         c.loop_ns = 0;
         return c;
       }(),
       0, "a machine so fast that the stick is still timing"},
  };
  for (const auto& c : cases) {
    SimAdapter sim(c.config);
    EXPECT_EQ(find_gp(sim), c.expected) << c.why;
  }
}

TEST(SimAdapter, ClosedSwitchesReadAsZero) {
  const struct {
    std::array<bool, 4> pressed;
    int16_t di, in_place;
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
    EXPECT_EQ(read_gp_di_sw(sim), c.di) << c.why;
    EXPECT_EQ(read_di_sw(sim), c.in_place) << c.why;
  }
}

TEST(SimAdapter, TimerSettings) {
  SimAdapter twice(SimConfig{});
  config_gp(twice);
  config_gp(twice);
  EXPECT_EQ(twice.timer_mode(), 2) << "CONFIG_GP twice";
  EXPECT_EQ(twice.timer_reload(), 0) << "count 65536";
  EXPECT_TRUE(twice.timer_counting());

  SimAdapter reset_only(SimConfig{});
  reset_gp(reset_only);
  EXPECT_EQ(reset_only.timer_mode(), 3) << "RESET_GP alone";
  EXPECT_EQ(reset_only.timer_reload(), 0);
  EXPECT_TRUE(reset_only.timer_counting());
}

TEST(SimAdapter, EveryAccessAndLoopIterationCostsItsTime) {
  SimConfig config;
  config.io_ns = 700;
  config.loop_ns = 300;
  SimAdapter sim(config);
  read_gp_di_sw(sim);
  EXPECT_EQ(sim.now_ns(), 700u + 65535u * 300u);
}

}  // namespace
}  // namespace padlink
