#include <windows.h>
// mmsystem.h needs the types of windows.h.
#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "joystick.h"

namespace padlink {
namespace {

// winmm is loaded only when a joystick is asked for, so the library itself
// needs nothing beyond the kernel; and from the system's directory only, never from the
// folder of the program that loaded the library, where anyone may have left a winmm.dll.
struct Winmm {
  decltype(&joyGetPosEx) get_pos = nullptr;
  decltype(&joyGetDevCapsW) get_caps = nullptr;
};

HMODULE load_winmm() {
  if (HMODULE module = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
    return module;
  // A system without the search flags (Windows 7 before its 2011 loader update) takes the full
  // path instead.
  constexpr wchar_t kName[] = L"\\winmm.dll";
  wchar_t path[MAX_PATH];
  const UINT length = GetSystemDirectoryW(path, MAX_PATH);
  if (length == 0 || length + std::size(kName) > MAX_PATH) return nullptr;
  std::copy(std::begin(kName), std::end(kName), path + length);
  return LoadLibraryW(path);
}

const Winmm* winmm() {
  static const Winmm functions = [] {
    Winmm found;
    if (HMODULE module = load_winmm()) {
      found.get_pos = reinterpret_cast<decltype(&joyGetPosEx)>(
          reinterpret_cast<void*>(GetProcAddress(module, "joyGetPosEx")));
      found.get_caps = reinterpret_cast<decltype(&joyGetDevCapsW)>(
          reinterpret_cast<void*>(GetProcAddress(module, "joyGetDevCapsW")));
    }
    return found;
  }();
  return functions.get_pos && functions.get_caps ? &functions : nullptr;
}

uint32_t ohms_for(DWORD position, UINT min, UINT max) {
  if (max <= min || position <= min) return 0;
  if (position >= max) return kStickFullScaleOhms;
  return static_cast<uint32_t>(uint64_t{position - min} * kStickFullScaleOhms / (max - min));
}

bool get_position(const Winmm& api, UINT id, JOYINFOEX& info) {
  info = JOYINFOEX{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  return api.get_pos(id, &info) == JOYERR_NOERROR;
}

class JoystickPosition : public InputSource {
 public:
  JoystickPosition(const Winmm& api, UINT id, const JOYCAPSW& caps)
      : api_(api), id_(id), caps_(caps) {}

  void update(StickInputs& inputs) override {
    JOYINFOEX info;
    inputs = StickInputs{};
    if (!get_position(api_, id_, info)) return;  // unplugged: nothing connected
    const UINT axes = caps_.wNumAxes;
    if (axes > 0) inputs.ohms[0] = ohms_for(info.dwXpos, caps_.wXmin, caps_.wXmax);
    if (axes > 1) inputs.ohms[1] = ohms_for(info.dwYpos, caps_.wYmin, caps_.wYmax);
    if (axes > 2) inputs.ohms[2] = ohms_for(info.dwZpos, caps_.wZmin, caps_.wZmax);
    if (axes > 3) inputs.ohms[3] = ohms_for(info.dwRpos, caps_.wRmin, caps_.wRmax);
    for (int i = 0; i < 4; ++i) inputs.pressed[i] = (info.dwButtons & (1u << i)) != 0;
  }

 private:
  const Winmm& api_;
  UINT id_;
  JOYCAPSW caps_;
};

}  // namespace

std::unique_ptr<InputSource> open_joystick(const std::string& device) {
  char* end = nullptr;
  const unsigned long number = std::strtoul(device.c_str(), &end, 10);
  if (device.empty() || *end != '\0' || number < 1 || number > 16) return nullptr;
  const Winmm* api = winmm();
  if (!api) return nullptr;
  const UINT id = static_cast<UINT>(JOYSTICKID1 + number - 1);
  JOYCAPSW caps{};
  JOYINFOEX info;
  if (api->get_caps(id, &caps, sizeof caps) != JOYERR_NOERROR || !get_position(*api, id, info))
    return nullptr;
  return std::make_unique<JoystickPosition>(*api, id, caps);
}

}  // namespace padlink
