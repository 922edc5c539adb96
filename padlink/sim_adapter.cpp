#include "sim_adapter.h"

namespace padlink {

SimAdapter::SimAdapter(const SimConfig& config, std::unique_ptr<InputSource> source)
    : config_(config), source_(std::move(source)) {}

std::uint8_t SimAdapter::game_port_value() const {
  std::uint8_t value = 0;
  for (int i = 0; i < 4; ++i) {
    if (endless_[i] || now_ns_ < runs_until_ns_[i]) value |= 1 << i;
    if (!config_.inputs.pressed[i]) value |= 0x10 << i;
  }
  return value;
}

void SimAdapter::fire_one_shots() {
  if (source_) source_->update(config_.inputs);
  for (int i = 0; i < 4; ++i) {
    // Like the 558 it is built from, a one-shot that is still running ignores
    // another trigger.
    if (endless_[i] || now_ns_ < runs_until_ns_[i]) continue;
    const auto& ohms = config_.inputs.ohms[i];
    endless_[i] = !ohms.has_value();
    if (ohms) runs_until_ns_[i] = now_ns_ + kOneShotBaseNs + kOneShotNsPerOhm * *ohms;
  }
}

std::uint8_t SimAdapter::read(std::uint16_t port) {
  std::lock_guard lock(mutex_);
  std::uint8_t value = 0xFF;  // nothing answers on other ports
  if (port == kGamePort) {
    // The switch readers fire nothing, so a device behind the adapter is asked at
    // reads too; but not in the poll of an axis reading, which runs with interrupts
    // off and would ask it thousands of times.
    if (source_ && interrupts_enabled_) source_->update(config_.inputs);
    ++game_port_reads_;
    value = game_port_value();
  } else if (port == kTimer0Data) {
    value = timer_.ReadData(now_ns_);
  }
  now_ns_ += config_.ioNs;
  return value;
}

void SimAdapter::write(std::uint16_t port, std::uint8_t value) {
  std::lock_guard lock(mutex_);
  if (port == kGamePort)
    fire_one_shots();
  else if (port == kTimer0Data)
    timer_.WriteData(value, now_ns_);
  else if (port == kTimerControl)
    timer_.WriteControl(value, now_ns_);
  now_ns_ += config_.ioNs;
}

void SimAdapter::disable_interrupts() {
  std::lock_guard lock(mutex_);
  interrupts_enabled_ = false;
}

void SimAdapter::enable_interrupts() {
  std::lock_guard lock(mutex_);
  interrupts_enabled_ = true;
}

void SimAdapter::loop_iterations(std::uint32_t count) {
  std::lock_guard lock(mutex_);
  now_ns_ += std::uint64_t{count} * config_.loopNs;
}

std::uint64_t SimAdapter::now_ns() const {
  std::lock_guard lock(mutex_);
  return now_ns_;
}

bool SimAdapter::interrupts_enabled() const {
  std::lock_guard lock(mutex_);
  return interrupts_enabled_;
}

std::uint8_t SimAdapter::timer_mode() const {
  std::lock_guard lock(mutex_);
  return timer_.Mode();
}

std::uint16_t SimAdapter::timer_reload() const {
  std::lock_guard lock(mutex_);
  return timer_.Reload();
}

bool SimAdapter::timer_counting() const {
  std::lock_guard lock(mutex_);
  return timer_.Counting();
}

std::uint64_t SimAdapter::game_port_reads() const {
  std::lock_guard lock(mutex_);
  return game_port_reads_;
}

}  // namespace padlink
