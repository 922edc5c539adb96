#pragma once
// The test machine's power, for proving that a run stopped at any instant leaves a state that
// the next run or the uninstall can finish. Every call of the desktop's files, registry and
// Program Manager draws on it once; armed with a count, the call of that number does not happen
// and throws PowerCut instead. From then on the machine is off: every call does nothing and
// fails, as on a machine without power, so that the destructors that run while PowerCut goes up
// change nothing either.
//
// PowerCut is a BackendAbort, which is no std::exception: no handler of the program catches it,
// and the application's dispatcher passes it on, as it does every BackendAbort.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "platform/backend.h"

namespace sd::headless {

class PowerCut : public BackendAbort {
 public:
  explicit PowerCut(std::uint64_t call)
      : BackendAbort("power cut at call " + std::to_string(call)) {}
};

class PowerLine {
 public:
  // Cut at the call of this number, counted from 1 from now on; 0 never.
  void CutAt(std::uint64_t call) {
    calls_ = 0;
    cutAt_ = call;
    on_ = true;
    pending_ = false;
  }
  // Power back on, nothing armed; the count starts again.
  void Restore() { CutAt(0); }
  std::uint64_t Calls() const { return calls_; }
  bool On() const { return on_; }
  // Called first at every draw, on the drawing thread: where the desktop's side-by-side tasks
  // hand on their turn (FakeSystem::SetTasksInTurns). Empty for none.
  void SetTurn(std::function<void()> turn) { turn_ = std::move(turn); }

  // Called before each call takes effect: false when the power is off (the call must do
  // nothing); throws PowerCut at the armed call. A call made while an exception goes up (a
  // destructor's clean-up) cannot throw: the power goes off there, and the next call outside
  // such a clean-up throws.
  bool Draw() {
    if (turn_) turn_();
    bool unwinding = std::uncaught_exceptions() > 0;
    if (!on_) {
      if (pending_ && !unwinding) {
        pending_ = false;
        throw PowerCut(cutAt_);
      }
      return false;
    }
    ++calls_;
    if (cutAt_ != 0 && calls_ == cutAt_) {
      on_ = false;
      pending_ = unwinding;
      if (!unwinding) throw PowerCut(calls_);
      return false;
    }
    return true;
  }

 private:
  std::uint64_t calls_ = 0;
  std::uint64_t cutAt_ = 0;
  bool on_ = true;
  bool pending_ = false;
  std::function<void()> turn_;
};

}  // namespace sd::headless
