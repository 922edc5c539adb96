// Workers that run every task on the calling thread, first to last or last to first: the
// parallel compressor's results without threads, in an order that tasks on threads may take.
#pragma once

#include <functional>

#include "lz/lz.h"

namespace lz::test {

class InTurn : public Workers {
 public:
  InTurn(int width, bool backwards) : width_(width), backwards_(backwards) {}
  int Width() const override { return width_; }
  void Run(int count, const std::function<void(int)>& task) override {
    for (int i = 0; i < count; ++i) task(backwards_ ? count - 1 - i : i);
  }

 private:
  int width_;
  bool backwards_;
};

}  // namespace lz::test
