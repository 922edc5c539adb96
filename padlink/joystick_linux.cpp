#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "padlink/joystick.h"

namespace padlink {
namespace {

constexpr int kAxes = 4;
constexpr int kButtons = 4;

std::uint32_t ohmsFor(std::int16_t position) {
  // Positions run from -32767 to 32767; -32768 is taken as -32767.
  const std::int32_t fromMin = position < -32767 ? 0 : position + 32767;
  return static_cast<std::uint32_t>(std::int64_t{fromMin} * kStickFullScaleOhms / 65534);
}

// The state of the stick, kept from its events: the device is read without
// blocking, so a quiet stick costs one failed read per update.
class JoystickEvents : public InputSource {
 public:
  explicit JoystickEvents(int fd) : fd_(fd) {
    // A real device says how many axes it has; a recorded stream shows its axes
    // in its events (the driver reports every axis once when opened).
    std::uint8_t axes = 0;
    if (ioctl(fd_, JSIOCGAXES, &axes) == 0)
      for (int i = 0; i < kAxes && i < axes; ++i) connected_[i] = true;
  }
  ~JoystickEvents() override { close(fd_); }

  void Update(StickInputs& inputs) override {
    Drain();
    for (int i = 0; i < kAxes; ++i) {
      inputs.ohms[i].reset();
      if (connected_[i]) inputs.ohms[i] = ohmsFor(position_[i]);
    }
    for (int i = 0; i < kButtons; ++i) inputs.pressed[i] = pressed_[i];
  }

 private:
  void Drain() {
    if (gone_) return;
    js_event events[16];
    for (;;) {
      const ssize_t got = ::read(fd_, events, sizeof events);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        // Unplugged: nothing is connected any more.
        if (got < 0 && errno == ENODEV) Unplug();
        return;
      }
      // Records arrive whole from the driver; a pipe may split one, so keep the tail.
      Apply(reinterpret_cast<const unsigned char*>(events), static_cast<std::size_t>(got));
    }
  }

  void Apply(const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
      const std::size_t take = std::min(size, sizeof(js_event) - pendingSize_);
      std::copy(bytes, bytes + take, pending_ + pendingSize_);
      pendingSize_ += take;
      bytes += take;
      size -= take;
      if (pendingSize_ < sizeof(js_event)) return;
      pendingSize_ = 0;
      js_event event;
      std::copy(pending_, pending_ + sizeof event, reinterpret_cast<unsigned char*>(&event));
      Apply(event);
    }
  }

  void Apply(const js_event& event) {
    const int type = event.type & ~JS_EVENT_INIT;
    if (type == JS_EVENT_AXIS && event.number < kAxes) {
      connected_[event.number] = true;
      position_[event.number] = event.value;
    } else if (type == JS_EVENT_BUTTON && event.number < kButtons) {
      pressed_[event.number] = event.value != 0;
    }
  }

  void Unplug() {
    gone_ = true;
    connected_ = {};
    pressed_ = {};
  }

  int fd_;
  bool gone_ = false;
  std::array<bool, kAxes> connected_{};
  std::array<std::int16_t, kAxes> position_{};
  std::array<bool, kButtons> pressed_{};
  unsigned char pending_[sizeof(js_event)];
  std::size_t pendingSize_ = 0;
};

}  // namespace

std::unique_ptr<InputSource> OpenJoystick(const std::string& device) {
  const int fd = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<JoystickEvents>(fd);
}

}  // namespace padlink
