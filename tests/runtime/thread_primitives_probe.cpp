// runtime/thread_primitives.cpp under load, on Windows: threads of the system's own throw and
// catch at once (the exception runtime's locks and each thread's caught exceptions), and call
// the primitives themselves (a mutex from its static initialiser, a once flag, a key whose
// destructor runs as each thread ends). Prints "ok" and exits 0, or names what failed and
// exits 1.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <exception>

extern "C" {
int pthread_mutex_lock(std::intptr_t* mutex);
int pthread_mutex_unlock(std::intptr_t* mutex);
int pthread_once(long* flag, void (*routine)());
int pthread_key_create(unsigned* key, void (*destructor)(void*));
void* pthread_getspecific(unsigned key);
int pthread_setspecific(unsigned key, const void* value);
}

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 3000;

struct Thrown {
  int thread;
  int round;
};

std::intptr_t counterLock = -1;  // the library header's static initialiser
long counter = 0;                // an unguarded read-modify-write, under counterLock
long onceFlag = 0;
LONG onceRuns = 0;
unsigned key;
LONG destroyed = 0;
LONG failures = 0;
HANDLE start;

void countOnce() {
  Sleep(20);  // long enough for the other threads to arrive while the routine runs
  InterlockedIncrement(&onceRuns);
}

void destroy(void* value) {
  if (value != nullptr) {
    InterlockedIncrement(&destroyed);
  }
}

void fail(const char* what, int thread) {
  InterlockedIncrement(&failures);
  std::printf("thread %d: %s\n", thread, what);
}

// A throw caught, and inside the handler another thrown and caught, then the first rethrown:
// each thread's stack of caught exceptions must hold its own.
void throwAndCatch(int thread, int round) {
  try {
    throw Thrown{thread, round};
  } catch (const Thrown& outer) {
    try {
      throw Thrown{thread, -round};
    } catch (const Thrown& inner) {
      if (inner.thread != thread || inner.round != -round) {
        fail("caught another thread's inner exception", thread);
      }
    }
    SwitchToThread();
    try {
      throw;
    } catch (const Thrown& again) {
      if (again.thread != thread || again.round != round || &again != &outer) {
        fail("rethrew another exception than the one being handled", thread);
      }
    }
  }
  if (std::uncaught_exceptions() != 0) {
    fail("an exception still counted as uncaught", thread);
  }
}

DWORD WINAPI work(void* argument) {
  int thread = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
  WaitForSingleObject(start, INFINITE);
  pthread_once(&onceFlag, countOnce);
  if (onceRuns != 1) {
    fail("pthread_once returned before its routine had run", thread);
  }
  if (pthread_setspecific(key, argument) != 0 || pthread_getspecific(key) != argument) {
    fail("the key does not hold this thread's value", thread);
  }
  for (int round = 1; round <= kRounds; ++round) {
    throwAndCatch(thread, round);
    pthread_mutex_lock(&counterLock);
    long seen = counter;
    if (round % 64 == 0) {
      SwitchToThread();
    }
    counter = seen + 1;
    pthread_mutex_unlock(&counterLock);
  }
  if (pthread_getspecific(key) != argument) {
    fail("the key lost this thread's value", thread);
  }
  return 0;
}

}  // namespace

int wmain() {
  if (pthread_key_create(&key, destroy) != 0) {
    std::printf("pthread_key_create failed\n");
    return 1;
  }
  start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE threads[kThreads];
  for (int i = 0; i < kThreads; ++i) {
    // Values 1..kThreads: a thread's value is never null, so its destructor runs.
    threads[i] =
        CreateThread(nullptr, 0, work, reinterpret_cast<void*>(std::intptr_t{i + 1}), 0, nullptr);
    if (threads[i] == nullptr) {
      std::printf("CreateThread failed\n");
      return 1;
    }
  }
  SetEvent(start);
  WaitForMultipleObjects(kThreads, threads, TRUE, INFINITE);
  if (counter != long{kThreads} * kRounds) {
    std::printf("the mutex let %ld of %ld increments through\n", counter, long{kThreads} * kRounds);
    ++failures;
  }
  if (onceRuns != 1) {
    std::printf("the once routine ran %ld times\n", static_cast<long>(onceRuns));
    ++failures;
  }
  if (destroyed != kThreads) {
    std::printf("the key's destructor ran for %ld of %d threads\n", static_cast<long>(destroyed),
                kThreads);
    ++failures;
  }
  if (failures != 0) {
    return 1;
  }
  std::printf("ok\n");
  return 0;
}
