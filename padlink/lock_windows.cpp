#include <windows.h>

#include "padlink/lock.h"

namespace padlink {

static_assert(sizeof(SRWLOCK) == sizeof(void*));

void Lock::lock() {
  AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&srw_));
}

void Lock::unlock() {
  ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&srw_));
}

}  // namespace padlink
