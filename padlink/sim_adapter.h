// A game adapter and timer counter 0 simulated in virtual time: every port
// access costs the bus time, every counted-wait iteration the loop time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "lock.h"
#include "pit_counter.h"
#include "ports.h"
#include "sim_config.h"

namespace padlink {

// Where the adapter's resistances and switches come from when they follow a
// real device: asked at each firing of the one-shots and at reads outside a measurement.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void update(StickInputs& inputs) = 0;
};

inline constexpr uint64_t kOneShotBaseNs = 24200;  // 24.2 us
inline constexpr uint64_t kOneShotNsPerOhm = 11;   // 0.011 us per ohm

class SimAdapter : public PortIo {
 public:
  explicit SimAdapter(const SimConfig& config, std::unique_ptr<InputSource> source = nullptr);

  uint8_t read(uint16_t port) override;
  void write(uint16_t port, uint8_t value) override;
  void disable_interrupts() override;
  void enable_interrupts() override;
  void loop_iterations(uint32_t count) override;

  // For tests and the curious.
  uint64_t now_ns() const;
  bool interrupts_enabled() const;
  uint8_t timer_mode() const;
  uint16_t timer_reload() const;
  bool timer_counting() const;
  uint64_t game_port_reads() const;

 private:
  uint8_t game_port_value() const;
  void fire_one_shots();

  mutable Lock mutex_;  // programs may call the library from several threads
  SimConfig config_;
  std::unique_ptr<InputSource> source_;
  PitCounter timer_;
  uint64_t now_ns_ = 0;
  bool interrupts_enabled_ = true;
  uint64_t game_port_reads_ = 0;
  // When each one-shot runs out; none while it has never fired or when nothing is
  // connected and it runs for ever.
  std::array<uint64_t, 4> runs_until_ns_{};
  std::array<bool, 4> endless_{};
};

}  // namespace padlink
