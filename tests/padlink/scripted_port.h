// A port whose game-port and timer bytes a test scripts, and which records
// every access in order.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ports.h"

namespace padlink::testing {

struct Access {
  enum Kind { kRead, kWrite, kDisable, kEnable } kind;
  uint16_t port = 0;
  uint8_t value = 0;
  bool operator==(const Access&) const = default;
};

inline Access W(uint16_t port, uint8_t value) {
  return {Access::kWrite, port, value};
}
inline Access R(uint16_t port, uint8_t value) {
  return {Access::kRead, port, value};
}
inline Access Cli() {
  return {Access::kDisable};
}
inline Access Sti() {
  return {Access::kEnable};
}

inline std::string describe(const Access& a) {
  char text[32];
  switch (a.kind) {
    case Access::kRead:
      std::snprintf(text, sizeof text, "in %03X -> %02X", a.port, a.value);
      break;
    case Access::kWrite:
      std::snprintf(text, sizeof text, "out %03X <- %02X", a.port, a.value);
      break;
    case Access::kDisable:
      return "cli";
    case Access::kEnable:
      return "sti";
  }
  return text;
}

class ScriptedPort : public PortIo {
 public:
  // What port 0x201 reads on its n-th read (from 0); 0xFF unless set.
  std::function<uint8_t(int)> game_port = [](int) { return uint8_t{0xFF}; };
  // What port 0x40 reads, in order; 0 once used up.
  std::deque<uint8_t> timer_bytes;
  bool interrupts_enabled = true;
  uint64_t loop_iterations_run = 0;
  std::vector<Access> log;

  void set_counts(uint16_t start, uint16_t end) {
    timer_bytes = {uint8_t(start), uint8_t(start >> 8), uint8_t(end), uint8_t(end >> 8)};
  }
  int reads_of(uint16_t port) const {
    int n = 0;
    for (const auto& a : log) n += a.kind == Access::kRead && a.port == port;
    return n;
  }
  int writes_to(uint16_t port) const {
    int n = 0;
    for (const auto& a : log) n += a.kind == Access::kWrite && a.port == port;
    return n;
  }
  bool touched_a_port() const {
    for (const auto& a : log)
      if (a.kind == Access::kRead || a.kind == Access::kWrite) return true;
    return false;
  }

  uint8_t read(uint16_t port) override {
    uint8_t value = 0xFF;
    if (port == kGamePort) {
      value = game_port(game_port_reads_++);
    } else if (port == kTimer0Data) {
      value = 0;
      if (!timer_bytes.empty()) {
        value = timer_bytes.front();
        timer_bytes.pop_front();
      }
    }
    log.push_back(R(port, value));
    return value;
  }
  void write(uint16_t port, uint8_t value) override { log.push_back(W(port, value)); }
  void disable_interrupts() override {
    interrupts_enabled = false;
    log.push_back(Cli());
  }
  void enable_interrupts() override {
    interrupts_enabled = true;
    log.push_back(Sti());
  }
  void loop_iterations(uint32_t count) override { loop_iterations_run += count; }

 private:
  int game_port_reads_ = 0;
};

}  // namespace padlink::testing
