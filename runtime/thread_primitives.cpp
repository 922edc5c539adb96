// The few POSIX thread functions the exception runtime calls: its emergency memory pool, the
// unwinder's registry of frame tables and the emulated thread-local storage that holds each
// thread's caught exceptions. The toolchain's POSIX threads library brings some 30 KB of thread,
// condition, lock and signal code for them into a program that starts no thread of its own.
// These do the same with the system's own primitives. A program that starts threads through
// std::thread links the library itself, and then these clash with it at link time, not later.
#include <windows.h>

#include <cerrno>
#include <cstdint>

namespace {

// The library's types as its header declares them: a mutex is a word whose static initialiser
// is -1, a once flag a long that starts at 0, a key an index.
using Mutex = std::intptr_t;
using OnceFlag = long;
using Key = unsigned;
using Destructor = void (*)(void*);

static_assert(sizeof(OnceFlag) == sizeof(INIT_ONCE), "a once flag holds the system's INIT_ONCE");
static_assert(sizeof(Mutex) == sizeof(LONG), "a mutex is one interlocked word");

// A held mutex is 1; any other value (the static initialiser's -1, or 0 after an unlock) is free.
// The runtime holds these for a few instructions, so a waiter yields rather than sleeps.
constexpr Mutex kHeld = 1;

// The destructor of each key, run by the system when a thread that set a value ends. Each key
// has a callback of its own, since the system passes the callback only the value.
constexpr int kMaxKeys = 4;
Destructor destructors[kMaxKeys];
DWORD slots[kMaxKeys];
LONG keysMade = 0;

template <int N>
void WINAPI runDestructor(void* value) {
  if (value != nullptr && destructors[N] != nullptr) {
    destructors[N](value);
  }
}

constexpr PFLS_CALLBACK_FUNCTION kCallbacks[kMaxKeys] = {runDestructor<0>, runDestructor<1>,
                                                         runDestructor<2>, runDestructor<3>};

BOOL CALLBACK runOnce(INIT_ONCE*, void* routine, void**) {
  reinterpret_cast<void (*)()>(routine)();
  return TRUE;
}

}  // namespace

extern "C" {

int pthread_mutex_init(Mutex* mutex, const void* /*attributes*/) {
  *mutex = 0;
  return 0;
}

int pthread_mutex_destroy(Mutex* /*mutex*/) {
  return 0;
}

int pthread_mutex_lock(Mutex* mutex) {
  for (;;) {
    Mutex seen = *static_cast<volatile Mutex*>(mutex);
    if (seen != kHeld &&
        InterlockedCompareExchange(reinterpret_cast<volatile LONG*>(mutex), kHeld, seen) == seen) {
      return 0;
    }
    SwitchToThread();
  }
}

int pthread_mutex_unlock(Mutex* mutex) {
  InterlockedExchange(reinterpret_cast<volatile LONG*>(mutex), 0);
  return 0;
}

int pthread_once(OnceFlag* flag, void (*routine)()) {
  InitOnceExecuteOnce(reinterpret_cast<INIT_ONCE*>(flag), runOnce, reinterpret_cast<void*>(routine),
                      nullptr);
  return 0;
}

int pthread_key_create(Key* key, Destructor destructor) {
  LONG index = InterlockedIncrement(&keysMade) - 1;
  if (index >= kMaxKeys) {
    return EAGAIN;
  }
  destructors[index] = destructor;
  DWORD slot = FlsAlloc(kCallbacks[index]);
  if (slot == FLS_OUT_OF_INDEXES) {
    return EAGAIN;
  }
  slots[index] = slot;
  *key = static_cast<Key>(index);
  return 0;
}

void* pthread_getspecific(Key key) {
  return FlsGetValue(slots[key]);
}

int pthread_setspecific(Key key, const void* value) {
  return FlsSetValue(slots[key], const_cast<void*>(value)) ? 0 : ENOMEM;
}

}  // extern "C"
