#include "mkmedium/thread_pool.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

// A thread that 32-bit Windows starts has its stack aligned to 4 bytes only; the SHA-instruction
// engine keeps 16-byte values on the stack.
#if defined(_WIN32) && defined(__i386__)
#define MKMEDIUM_ALIGN_STACK __attribute__((force_align_arg_pointer))
#else
#define MKMEDIUM_ALIGN_STACK
#endif

namespace mkmedium {

int ProcessorsAvailable() {
#ifdef _WIN32
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    int n = 0;
    for (; process != 0; process &= process - 1) ++n;
    return n;
  }
#else
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

ThreadPool::ThreadPool(int width) {
  for (int i = 1; i < width; ++i) threads_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void ThreadPool::Run(int count, const std::function<void(int)>& task) {
  std::unique_lock<std::mutex> lock(mutex_);
  task_ = &task;
  count_ = count;
  next_ = 0;
  busy_ = static_cast<int>(threads_.size());
  ++round_;
  wake_.notify_all();
  TakeTasks(lock);
  done_.wait(lock, [this] { return busy_ == 0; });
  task_ = nullptr;
}

void ThreadPool::TakeTasks(std::unique_lock<std::mutex>& lock) {
  while (next_ < count_) {
    int i = next_++;
    lock.unlock();
    (*task_)(i);
    lock.lock();
  }
}

MKMEDIUM_ALIGN_STACK void ThreadPool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  unsigned seen = 0;  // Run cannot have been called before the pool was made
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
    if (stopping_) return;
    seen = round_;
    TakeTasks(lock);
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace mkmedium
