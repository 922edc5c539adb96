// A game adapter and timer counter 0 simulated in virtual time: every port
// access costs the bus time, every counted-wait iteration the loop time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "padlink/lock.h"
#include "padlink/pit_counter.h"
#include "padlink/ports.h"
#include "padlink/sim_config.h"

namespace padlink {

// Where the adapter's resistances and switches come from when they follow a
// real device: asked at each firing of the one-shots and at reads outside a measurement.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Update(StickInputs& inputs) = 0;
};

inline constexpr std::uint64_t kOneShotBaseNs = 24200;  // 24.2 us
inline constexpr std::uint64_t kOneShotNsPerOhm = 11;   // 0.011 us per ohm

class SimAdapter : public PortIo {
 public:
  explicit SimAdapter(const SimConfig& config, std::unique_ptr<InputSource> source = nullptr);

  std::uint8_t Read(std::uint16_t port) override;
  void Write(std::uint16_t port, std::uint8_t value) override;
  void DisableInterrupts() override;
  void EnableInterrupts() override;
  void LoopIterations(std::uint32_t count) override;

  // For tests and the curious.
  std::uint64_t NowNs() const;
  bool InterruptsEnabled() const;
  std::uint8_t TimerMode() const;
  std::uint16_t TimerReload() const;
  bool TimerCounting() const;
  std::uint64_t GamePortReads() const;

 private:
  std::uint8_t GamePortValue() const;
  void FireOneShots();

  mutable Lock lock_;  // programs may call the library from several threads
  SimConfig config_;
  std::unique_ptr<InputSource> source_;
  PitCounter timer_;
  std::uint64_t nowNs_ = 0;
  bool interruptsEnabled_ = true;
  std::uint64_t gamePortReads_ = 0;
  // When each one-shot runs out; none while it has never fired or when nothing is
  // connected and it runs for ever.
  std::array<std::uint64_t, 4> runsUntilNs_{};
  std::array<bool, 4> endless_{};
};

}  // namespace padlink
