#include "padlink/sim_adapter.h"

namespace padlink {

SimAdapter::SimAdapter(const SimConfig& config, std::unique_ptr<InputSource> source)
    : config_(config), source_(std::move(source)) {}

std::uint8_t SimAdapter::GamePortValue() const {
  std::uint8_t value = 0;
  for (int i = 0; i < 4; ++i) {
    if (endless_[i] || nowNs_ < runsUntilNs_[i]) value |= 1 << i;
    if (!config_.inputs.pressed[i]) value |= 0x10 << i;
  }
  return value;
}

void SimAdapter::FireOneShots() {
  if (source_) source_->Update(config_.inputs);
  // On the board the trigger falls anywhere within a step of the timer, and the same
  // resistance reads one step more or less from one reading to the next. Virtual time has no
  // reason to wander: the trigger waits for the timer's phase, so that a reading repeats.
  nowNs_ = timer_.InPhaseFrom(nowNs_);
  for (int i = 0; i < 4; ++i) {
    // Like the 558 it is built from, a one-shot that is still running ignores
    // another trigger.
    if (endless_[i] || nowNs_ < runsUntilNs_[i]) continue;
    const auto& ohms = config_.inputs.ohms[i];
    endless_[i] = !ohms.has_value();
    if (ohms) runsUntilNs_[i] = nowNs_ + kOneShotBaseNs + kOneShotNsPerOhm * *ohms;
  }
}

std::uint8_t SimAdapter::Read(std::uint16_t port) {
  std::lock_guard guard(lock_);
  std::uint8_t value = 0xFF;  // nothing answers on other ports
  if (port == kGamePort) {
    // The switch readers fire nothing, so a device behind the adapter is asked at
    // reads too; but not in the poll of an axis reading, which runs with interrupts
    // off and would ask it thousands of times.
    if (source_ && interruptsEnabled_) source_->Update(config_.inputs);
    ++gamePortReads_;
    value = GamePortValue();
  } else if (port == kTimer0Data) {
    value = timer_.ReadData(nowNs_);
  }
  nowNs_ += config_.ioNs;
  return value;
}

void SimAdapter::Write(std::uint16_t port, std::uint8_t value) {
  std::lock_guard guard(lock_);
  if (port == kGamePort)
    FireOneShots();
  else if (port == kTimer0Data)
    timer_.WriteData(value, nowNs_);
  else if (port == kTimerControl)
    timer_.WriteControl(value, nowNs_);
  nowNs_ += config_.ioNs;
}

void SimAdapter::DisableInterrupts() {
  std::lock_guard guard(lock_);
  interruptsEnabled_ = false;
}

void SimAdapter::EnableInterrupts() {
  std::lock_guard guard(lock_);
  interruptsEnabled_ = true;
}

void SimAdapter::LoopIterations(std::uint32_t count) {
  std::lock_guard guard(lock_);
  nowNs_ += std::uint64_t{count} * config_.loopNs;
}

std::uint64_t SimAdapter::NowNs() const {
  std::lock_guard guard(lock_);
  return nowNs_;
}

bool SimAdapter::InterruptsEnabled() const {
  std::lock_guard guard(lock_);
  return interruptsEnabled_;
}

std::uint8_t SimAdapter::TimerMode() const {
  std::lock_guard guard(lock_);
  return timer_.Mode();
}

std::uint16_t SimAdapter::TimerReload() const {
  std::lock_guard guard(lock_);
  return timer_.Reload();
}

bool SimAdapter::TimerCounting() const {
  std::lock_guard guard(lock_);
  return timer_.Counting();
}

std::uint64_t SimAdapter::GamePortReads() const {
  std::lock_guard guard(lock_);
  return gamePortReads_;
}

}  // namespace padlink
