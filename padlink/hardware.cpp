#include "padlink/hardware.h"

#include <cerrno>
#include <cstring>

#if defined(__linux__) && (defined(__i386__) || defined(__x86_64__))
#include <fcntl.h>
#include <sys/io.h>
#include <unistd.h>
#define PADLINK_HAVE_PORTS 1
#endif

namespace padlink {

bool TimerListNamesPit(std::string_view timerList) {
  constexpr std::string_view kDevice = "Clock Event Device:";
  std::size_t at = 0;
  while ((at = timerList.find(kDevice, at)) != std::string_view::npos) {
    at += kDevice.size();
    std::size_t end = timerList.find('\n', at);
    if (end == std::string_view::npos) end = timerList.size();
    std::string_view name = timerList.substr(at, end - at);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r'))
      name.remove_suffix(1);
    // The whole name must match: the line "Clock Event Device: pit" leaves " pit", trimmed to
    // "pit", while a longer name that merely contains those letters does not count.
    if (name == "pit") return true;
  }
  return false;
}

std::string PortRefusal(int error, bool runsAsRoot) {
  if (error == EPERM && !runsAsRoot) return "ioperm needs root or CAP_SYS_RAWIO";
  if (error == EPERM)
    return "ioperm refused root (EPERM): the process lacks CAP_SYS_RAWIO, as in most "
           "containers, or a security policy forbids port access";
  // Digits by hand: std::to_string would add a symbol to the library's exports, and the
  // Windows build's snprintf would add some 29 KB to padlink.dll.
  std::string number;
  // The test for an empty string lets 0 still give one digit; 38 is built as "8", then "38".
  for (unsigned rest = static_cast<unsigned>(error); number.empty() || rest != 0; rest /= 10)
    number.insert(number.begin(), static_cast<char>('0' + rest % 10));
  return std::string("ioperm failed: ") + std::strerror(error) + " (errno " + number + ")";
}

std::optional<std::string> HardwareRefusal(const HardwareAccess& access) {
  for (const std::uint16_t port : {kGamePort, kTimer0Data, kTimerControl}) {
    if (const int error = access.requestPort(port); error != 0) {
      std::string hex;
      // Leading zeros are dropped but inner ones kept: 0x0201 gives 201. The last digit is written
      // in any case, so port 0 gives 0.
      for (int shift = 12; shift >= 0; shift -= 4)
        if (const int digit = port >> shift & 0xF; digit || !hex.empty() || shift == 0)
          hex += "0123456789abcdef"[digit];
      return "no access to I/O port 0x" + hex + " (" + PortRefusal(error, access.runsAsRoot) + ")";
    }
  }
  const auto timerList = access.readTimerList();
  if (!timerList) return "cannot read /proc/timer_list to see which timer drives the clock";
  if (TimerListNamesPit(*timerList))
    return "the kernel's clock runs on the PIT, which the timer functions would disturb";
  return std::nullopt;
}

#if defined(PADLINK_HAVE_PORTS)

HardwareAccess SystemHardwareAccess() {
  return {
      [](std::uint16_t port) { return ioperm(port, 1, 1) == 0 ? 0 : errno; },
      []() -> std::optional<std::string> {
        int fd = ::open("/proc/timer_list", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        std::string text;
        char buffer[4096];
        for (;;) {
          ssize_t got = ::read(fd, buffer, sizeof buffer);
          if (got < 0 && errno == EINTR) continue;
          if (got <= 0) {
            ::close(fd);
            // A read that fails midway discards the text: a partial list could lack the PIT's
            // entry and pass for permission.
            if (got < 0) return std::nullopt;
            return text;
          }
          text.append(buffer, static_cast<std::size_t>(got));
        }
      },
      ::geteuid() == 0,
  };
}

namespace {

// User space cannot mask interrupts on current kernels, so a reading may be
// stretched by one; the poll limit keeps each measurement short.
class HardwarePorts : public PortIo {
 public:
  std::uint8_t Read(std::uint16_t port) override { return inb(port); }
  // outb takes the value first, the reverse of Write.
  void Write(std::uint16_t port, std::uint8_t value) override { outb(value, port); }
  void DisableInterrupts() override {}
  void EnableInterrupts() override {}
};

}  // namespace

std::unique_ptr<PortIo> OpenHardwarePorts() {
  return std::make_unique<HardwarePorts>();
}

#else

HardwareAccess SystemHardwareAccess() {
  // ENOSYS is not 0, so HardwareRefusal stops at the first port and never asks for the list.
  return {[](std::uint16_t) { return ENOSYS; }, []() -> std::optional<std::string> { return {}; }};
}

std::unique_ptr<PortIo> OpenHardwarePorts() {
  return nullptr;
}

#endif

}  // namespace padlink
