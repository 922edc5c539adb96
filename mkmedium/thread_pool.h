// Threads that share out mkmedium's work: the compressor's blocks and the files' checks.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "lz/lz.h"

namespace mkmedium {

// The processors this process may run on (at least 1).
int ProcessorsAvailable();

// WIDTH - 1 threads of its own, and the caller's, which takes tasks too while Run waits.
class ThreadPool : public lz::Workers {
 public:
  explicit ThreadPool(int width);
  ~ThreadPool() override;
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  int Width() const override { return static_cast<int>(threads_.size()) + 1; }
  // The tasks must not throw.
  void Run(int count, const std::function<void(int)>& task) override;

 private:
  void Work();
  void TakeTasks(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* task_ = nullptr;
  int count_ = 0;
  int next_ = 0;
  int busy_ = 0;        // threads of the pool still in this round
  unsigned round_ = 0;  // counts the calls of Run, so that a thread joins each once
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace mkmedium
