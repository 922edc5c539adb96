// Tasks side by side on threads of the system's own. The program has no POSIX threads library;
// these are the system's threads, each taking the next task left until none is.
#include <exception>
#include <functional>
#include <vector>

#include "platform/win32/system_headers.h"
#include "platform/win32/ws_system.h"

namespace sd::win32 {
namespace {

// The stack of each thread: the tasks read files through buffers of their own on the heap.
constexpr SIZE_T kStackBytes = 256 * 1024;

struct SideBySide {
  const std::function<void(int)>* task;
  LONG count;
  volatile LONG next;
  volatile LONG faulted;
  std::exception_ptr fault;  // the first task's exception that went up, if any
};

void TakeTasks(SideBySide& run) {
  for (;;) {
    LONG i = InterlockedIncrement(&run.next) - 1;
    if (i >= run.count) return;
    try {
      (*run.task)(static_cast<int>(i));
    } catch (...) {
      if (InterlockedExchange(&run.faulted, 1) == 0) run.fault = std::current_exception();
    }
  }
}

// A thread the system starts has its stack aligned to 4 bytes only on 32-bit Windows; code
// compiled for 16 (the SHA-instruction engine's values) needs the entry to realign it.
__attribute__((force_align_arg_pointer)) DWORD WINAPI Worker(void* run) {
  TakeTasks(*static_cast<SideBySide*>(run));
  return 0;
}

int ProcessorsAvailable() {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return 1;
  int n = 0;
  for (; process != 0; process &= process - 1) ++n;
  return n > 0 ? n : 1;
}

}  // namespace

void Win32System::RunSideBySide(int count, const std::function<void(int)>& task) {
  SideBySide run{&task, count, 0, 0, nullptr};
  int width = ProcessorsAvailable();
  if (width > count) width = count;
  if (width > MAXIMUM_WAIT_OBJECTS) width = MAXIMUM_WAIT_OBJECTS;
  std::vector<HANDLE> threads;
  for (int i = 1; i < width; ++i) {
    // A thread that cannot be had leaves its share to the others.
    if (HANDLE t = CreateThread(nullptr, kStackBytes, Worker, &run,
                                STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr))
      threads.push_back(t);
  }
  TakeTasks(run);
  if (!threads.empty())
    WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
  for (HANDLE t : threads) CloseHandle(t);
  if (run.fault) std::rethrow_exception(run.fault);
}

}  // namespace sd::win32
