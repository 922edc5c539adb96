// Inputs that follow a real joystick: the Linux joystick API or Windows' joyGetPosEx.
#pragma once

#include <memory>
#include <string>

#include "padlink/sim_adapter.h"

namespace padlink {

// The full range of a stick axis maps linearly onto 0 to 100 kohm.
inline constexpr std::uint32_t kStickFullScaleOhms = 100000;

#if defined(_WIN32)
inline constexpr const char* kDefaultJoystick = "1";
#else
inline constexpr const char* kDefaultJoystick = "/dev/input/js0";
#endif

// The device: a path on Linux (an event stream in the joystick API's records),
// a joystick number from 1 on Windows. Null when it cannot be opened.
std::unique_ptr<InputSource> OpenJoystick(const std::string& device);

}  // namespace padlink
