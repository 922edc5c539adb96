// A port whose game-port and timer bytes a test scripts, and which records
// every access in order.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "padlink/ports.h"

namespace padlink::testing {

struct Access {
  enum Kind { kRead, kWrite, kDisable, kEnable } kind;
  std::uint16_t port = 0;
  // For a read this is the byte that was returned, for a write the byte that was sent.
  std::uint8_t value = 0;
  // Compares kind, port and value. Cli and Sti leave the last two at 0, so two such records are
  // equal.
  bool operator==(const Access&) const = default;
};

inline Access W(std::uint16_t port, std::uint8_t value) {
  return {Access::kWrite, port, value};
}
inline Access R(std::uint16_t port, std::uint8_t value) {
  return {Access::kRead, port, value};
}
inline Access Cli() {
  return {Access::kDisable};
}
inline Access Sti() {
  return {Access::kEnable};
}

inline std::string Describe(const Access& a) {
  // Room for the longest text: "out FFFF <- FF" takes 14 characters and the terminator.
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
  std::function<std::uint8_t(int)> gamePort = [](int) { return std::uint8_t{0xFF}; };
  // What port 0x40 reads, in order; 0 once used up.
  std::deque<std::uint8_t> timerBytes;
  bool interruptsEnabled = true;
  std::uint64_t loopIterationsRun = 0;
  std::vector<Access> log;

  // Queues two counts as four bytes, low byte first, replacing what was left. Counts 0xFF9C and
  // 0x0064 are read as 9C, FF, 64, 00.
  void SetCounts(std::uint16_t start, std::uint16_t end) {
    timerBytes = {static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(start >> 8),
                  static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8)};
  }
  int ReadsOf(std::uint16_t port) const {
    int n = 0;
    for (const auto& a : log) n += a.kind == Access::kRead && a.port == port;
    return n;
  }
  int WritesTo(std::uint16_t port) const {
    int n = 0;
    for (const auto& a : log) n += a.kind == Access::kWrite && a.port == port;
    return n;
  }
  // Interrupt switching is in the log too but does not count as touching a port.
  bool TouchedAPort() const {
    for (const auto& a : log)
      if (a.kind == Access::kRead || a.kind == Access::kWrite) return true;
    return false;
  }

  std::uint8_t Read(std::uint16_t port) override {
    // The value for a port that is neither the game port nor the timer's data port.
    std::uint8_t value = 0xFF;
    if (port == kGamePort) {
      value = gamePort(gamePortReads_++);
    } else if (port == kTimer0Data) {
      value = 0;
      if (!timerBytes.empty()) {
        value = timerBytes.front();
        timerBytes.pop_front();
      }
    }
    log.push_back(R(port, value));
    return value;
  }
  void Write(std::uint16_t port, std::uint8_t value) override { log.push_back(W(port, value)); }
  void DisableInterrupts() override {
    interruptsEnabled = false;
    log.push_back(Cli());
  }
  void EnableInterrupts() override {
    interruptsEnabled = true;
    log.push_back(Sti());
  }
  // Iterations are summed but not logged, so the log cannot show where among the accesses a wait
  // took place.
  void LoopIterations(std::uint32_t count) override { loopIterationsRun += count; }

 private:
  // Clearing the log does not reset this, so gamePort keeps receiving rising indexes for the life
  // of the object.
  int gamePortReads_ = 0;
};

}  // namespace padlink::testing
