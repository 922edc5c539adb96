#include "startup.h"

namespace padlink {
namespace {

// Processor and mode flags as a 386 in protected (enhanced) mode reports them.
constexpr uint32_t kWF_PMODE = 0x0001;
constexpr uint32_t kWF_CPU386 = 0x0004;
constexpr uint32_t kWF_ENHANCED = 0x0020;

}  // namespace

int16_t StandInKernel::LocalInit(uint16_t segment, uint16_t start, uint16_t end) {
  (void)segment;
  if (end <= start || std::size_t{end} - start > heap_.size()) return 0;
  heap_size_ = static_cast<uint16_t>(end - start);
  heap_.fill(0);
  locked_ = true;  // as on the real kernel, setting up the heap leaves the segment locked
  return 1;
}

int16_t StandInKernel::UnlockSegment(uint16_t segment) {
  (void)segment;
  locked_ = false;
  return 0;  // the lock count left
}

uint32_t StandInKernel::GetWinFlags() {
  return kWF_PMODE | kWF_CPU386 | kWF_ENHANCED;
}

int16_t StandInKernel::GetModuleUsage(uint16_t hInstance) {
  (void)hInstance;
  return holders_;
}

int16_t Startup::load(uint16_t hInstance, uint16_t wDataSegment, uint16_t wHeapSize,
                      const char* lpszCmdLine) {
  if (wHeapSize != 0 && kernel_.LocalInit(wDataSegment, 0, wHeapSize) == 0) return 0;
  hInstance_ = hInstance;
  win_flags_ = kernel_.GetWinFlags();
  libmain_called_ = true;
  return LIBMAIN(hInstance, wDataSegment, wHeapSize, lpszCmdLine);
}

int16_t Startup::LIBMAIN(uint16_t hInstance, uint16_t wDataSegment, uint16_t wHeapSize,
                         const char* lpszCmdLine) {
  (void)hInstance;
  (void)wDataSegment;
  (void)lpszCmdLine;
  if (wHeapSize != 0) kernel_.UnlockSegment(0xFFFF);
  return 1;
}

int16_t Startup::_WEP(int16_t bSystemExit) {
  (void)bSystemExit;
  return 1;
}

int16_t Startup::WEP(int16_t bSystemExit) {
  if (!libmain_called_) return 1;
  const int16_t result = _WEP(bSystemExit);
  if (kernel_.GetModuleUsage(hInstance_) <= 1) run_exit_functions();
  return result;
}

bool Startup::at_exit(void (*function)()) {
  if (exit_count_ == exit_functions_.size()) return false;
  exit_functions_[exit_count_++] = function;
  return true;
}

void Startup::run_exit_functions() {
  // Last registered runs first; each runs once even if WEP is called again.
  while (exit_count_ > 0) {
    auto* function = exit_functions_[--exit_count_];
    function();
  }
}

}  // namespace padlink
