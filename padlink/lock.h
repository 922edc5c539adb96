// The lock that guards the simulated adapter: programs may call the library from several threads.
#pragma once

#if !defined(_WIN32)
#include <mutex>
#endif

namespace padlink {

#if defined(_WIN32)
// A slim reader/writer lock of the system's rather than std::mutex, which in this toolchain
// needs the POSIX threads library in the DLL. lock and unlock keep the names std::lock_guard calls.
class Lock {
 public:
  void lock();
  void unlock();

 private:
  void* srw_ = nullptr;  // an SRWLOCK: one pointer, all zero when unlocked
};
#else
using Lock = std::mutex;
#endif

}  // namespace padlink
