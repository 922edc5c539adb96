#include "padlink/startup.h"

namespace padlink {
namespace {

// Processor and mode flags as a 386 in protected (enhanced) mode reports them.
constexpr std::uint32_t kWfPmode = 0x0001;
constexpr std::uint32_t kWfCpu386 = 0x0004;
constexpr std::uint32_t kWfEnhanced = 0x0020;

}  // namespace

std::int16_t StandInKernel::LocalInit(std::uint16_t segment, std::uint16_t start,
                                      std::uint16_t end) {
  (void)segment;
  if (end <= start || std::size_t{end} - start > heap_.size()) return 0;
  heapSize_ = static_cast<std::uint16_t>(end - start);
  heap_.fill(0);
  locked_ = true;  // as on the real kernel, setting up the heap leaves the segment locked
  return 1;
}

std::int16_t StandInKernel::UnlockSegment(std::uint16_t segment) {
  (void)segment;
  locked_ = false;
  return 0;  // the lock count left
}

std::uint32_t StandInKernel::GetWinFlags() {
  return kWfPmode | kWfCpu386 | kWfEnhanced;
}

std::int16_t StandInKernel::GetModuleUsage(std::uint16_t hInstance) {
  (void)hInstance;
  return holders_;
}

std::int16_t Startup::Load(std::uint16_t hInstance, std::uint16_t wDataSegment,
                           std::uint16_t wHeapSize, const char* lpszCmdLine) {
  if (wHeapSize != 0 && kernel_.LocalInit(wDataSegment, 0, wHeapSize) == 0) return 0;
  hInstance_ = hInstance;
  winFlags_ = kernel_.GetWinFlags();
  libmainCalled_ = true;
  return LIBMAIN(hInstance, wDataSegment, wHeapSize, lpszCmdLine);
}

std::int16_t Startup::LIBMAIN(std::uint16_t hInstance, std::uint16_t wDataSegment,
                              std::uint16_t wHeapSize, const char* lpszCmdLine) {
  (void)hInstance;
  (void)wDataSegment;
  (void)lpszCmdLine;
  if (wHeapSize != 0) kernel_.UnlockSegment(0xFFFF);
  return 1;
}

std::int16_t Startup::_WEP(std::int16_t bSystemExit) {
  (void)bSystemExit;
  return 1;
}

std::int16_t Startup::WEP(std::int16_t bSystemExit) {
  if (!libmainCalled_) return 1;
  const std::int16_t result = _WEP(bSystemExit);
  if (kernel_.GetModuleUsage(hInstance_) <= 1) RunExitFunctions();
  return result;
}

bool Startup::AtExit(void (*function)()) {
  if (exitCount_ == exitFunctions_.size()) return false;
  exitFunctions_[exitCount_++] = function;
  return true;
}

void Startup::RunExitFunctions() {
  // Last registered runs first; each runs once even if WEP is called again.
  while (exitCount_ > 0) {
    auto* function = exitFunctions_[--exitCount_];
    function();
  }
}

}  // namespace padlink
