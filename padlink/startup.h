// The load and unload contract of the library: the start-up code's part
// (local heap, processor flags, LIBMAIN) and the exit procedure's (WEP).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// windows.h defines UnlockSegment as a macro over the 32-bit memory calls.
#ifdef UnlockSegment
#undef UnlockSegment
#endif

namespace padlink {

inline constexpr std::uint16_t kLocalHeapSize = 1024;

// The kernel services the start-up code needs, as small stand-ins: on the
// systems this library runs on there is no local heap or segment to manage.
class Kernel {
 public:
  virtual ~Kernel() = default;
  // 0 means failure.
  virtual std::int16_t LocalInit(std::uint16_t segment, std::uint16_t start, std::uint16_t end) = 0;
  virtual std::int16_t UnlockSegment(std::uint16_t segment) = 0;
  virtual std::uint32_t GetWinFlags() = 0;
  virtual std::int16_t GetModuleUsage(std::uint16_t hInstance) = 0;
};

// The stand-ins the library uses: the heap is a fixed buffer, the usage count
// counts loads in this process.
class StandInKernel : public Kernel {
 public:
  std::int16_t LocalInit(std::uint16_t segment, std::uint16_t start, std::uint16_t end) override;
  std::int16_t UnlockSegment(std::uint16_t segment) override;
  std::uint32_t GetWinFlags() override;
  std::int16_t GetModuleUsage(std::uint16_t hInstance) override;

  void AddHolder() { ++holders_; }
  void RemoveHolder() {
    if (holders_ > 0) --holders_;
  }

 private:
  alignas(8) std::array<unsigned char, kLocalHeapSize> heap_{};
  std::uint16_t heapSize_ = 0;
  bool locked_ = false;
  std::int16_t holders_ = 0;
};

class Startup {
 public:
  explicit Startup(Kernel& kernel) : kernel_(kernel) {}

  // The start-up code: 0 fails the load.
  std::int16_t Load(std::uint16_t hInstance, std::uint16_t wDataSegment, std::uint16_t wHeapSize,
                    const char* lpszCmdLine);
  std::int16_t WEP(std::int16_t bSystemExit);

  // The table of exit functions; the library's own code registers none.
  bool AtExit(void (*function)());

  bool LibmainCalled() const { return libmainCalled_; }
  std::uint32_t WinFlags() const { return winFlags_; }

 private:
  std::int16_t LIBMAIN(std::uint16_t hInstance, std::uint16_t wDataSegment, std::uint16_t wHeapSize,
                       const char* lpszCmdLine);
  std::int16_t _WEP(std::int16_t bSystemExit);
  void RunExitFunctions();

  Kernel& kernel_;
  std::uint16_t hInstance_ = 0;
  std::uint32_t winFlags_ = 0;
  bool libmainCalled_ = false;
  std::array<void (*)(), 8> exitFunctions_{};
  std::size_t exitCount_ = 0;
};

}  // namespace padlink
