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

inline constexpr uint16_t kLocalHeapSize = 1024;

// The kernel services the start-up code needs, as small stand-ins: on the
// systems this library runs on there is no local heap or segment to manage.
class Kernel {
 public:
  virtual ~Kernel() = default;
  // 0 means failure.
  virtual int16_t LocalInit(uint16_t segment, uint16_t start, uint16_t end) = 0;
  virtual int16_t UnlockSegment(uint16_t segment) = 0;
  virtual uint32_t GetWinFlags() = 0;
  virtual int16_t GetModuleUsage(uint16_t hInstance) = 0;
};

// The stand-ins the library uses: the heap is a fixed buffer, the usage count
// counts loads in this process.
class StandInKernel : public Kernel {
 public:
  int16_t LocalInit(uint16_t segment, uint16_t start, uint16_t end) override;
  int16_t UnlockSegment(uint16_t segment) override;
  uint32_t GetWinFlags() override;
  int16_t GetModuleUsage(uint16_t hInstance) override;

  void add_holder() { ++holders_; }
  void remove_holder() {
    if (holders_ > 0) --holders_;
  }

 private:
  alignas(8) std::array<unsigned char, kLocalHeapSize> heap_{};
  uint16_t heap_size_ = 0;
  bool locked_ = false;
  int16_t holders_ = 0;
};

class Startup {
 public:
  explicit Startup(Kernel& kernel) : kernel_(kernel) {}

  // The start-up code: 0 fails the load.
  int16_t load(uint16_t hInstance, uint16_t wDataSegment, uint16_t wHeapSize,
               const char* lpszCmdLine);
  int16_t WEP(int16_t bSystemExit);

  // The table of exit functions; the library's own code registers none.
  bool at_exit(void (*function)());

  bool libmain_called() const { return libmain_called_; }
  uint32_t win_flags() const { return win_flags_; }

 private:
  int16_t LIBMAIN(uint16_t hInstance, uint16_t wDataSegment, uint16_t wHeapSize,
                  const char* lpszCmdLine);
  int16_t _WEP(int16_t bSystemExit);
  void run_exit_functions();

  Kernel& kernel_;
  uint16_t hInstance_ = 0;
  uint32_t win_flags_ = 0;
  bool libmain_called_ = false;
  std::array<void (*)(), 8> exit_functions_{};
  std::size_t exit_count_ = 0;
};

}  // namespace padlink
