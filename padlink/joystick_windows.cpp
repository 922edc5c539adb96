#include <windows.h>
// mmsystem.h needs the types of windows.h.
#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "padlink/joystick.h"

namespace padlink {
namespace {

// winmm is loaded only when a joystick is asked for, so the library itself
// needs nothing beyond the kernel; and from the system's directory only, never from the
// folder of the program that loaded the library, where anyone may have left a winmm.dll.
struct Winmm {
  decltype(&joyGetPosEx) getPos = nullptr;
  decltype(&joyGetDevCapsW) getCaps = nullptr;
};

HMODULE loadWinmm() {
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
    if (HMODULE module = loadWinmm()) {
      found.getPos = reinterpret_cast<decltype(&joyGetPosEx)>(
          reinterpret_cast<void*>(GetProcAddress(module, "joyGetPosEx")));
      found.getCaps = reinterpret_cast<decltype(&joyGetDevCapsW)>(
          reinterpret_cast<void*>(GetProcAddress(module, "joyGetDevCapsW")));
    }
    return found;
  }();
  return functions.getPos && functions.getCaps ? &functions : nullptr;
}

std::uint32_t ohmsFor(DWORD position, UINT min, UINT max) {
  if (max <= min || position <= min) return 0;
  if (position >= max) return kStickFullScaleOhms;
  return static_cast<std::uint32_t>(std::uint64_t{position - min} * kStickFullScaleOhms /
                                    (max - min));
}

bool getPosition(const Winmm& api, UINT id, JOYINFOEX& info) {
  info = JOYINFOEX{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  return api.getPos(id, &info) == JOYERR_NOERROR;
}

class JoystickPosition : public InputSource {
 public:
  JoystickPosition(const Winmm& api, UINT id, const JOYCAPSW& caps)
      : api_(api), id_(id), caps_(caps) {}

  void Update(StickInputs& inputs) override {
    JOYINFOEX info;
    inputs = StickInputs{};
    if (!getPosition(api_, id_, info)) return;  // unplugged: nothing connected
    const UINT axes = caps_.wNumAxes;
    if (axes > 0) inputs.ohms[0] = ohmsFor(info.dwXpos, caps_.wXmin, caps_.wXmax);
    if (axes > 1) inputs.ohms[1] = ohmsFor(info.dwYpos, caps_.wYmin, caps_.wYmax);
    if (axes > 2) inputs.ohms[2] = ohmsFor(info.dwZpos, caps_.wZmin, caps_.wZmax);
    if (axes > 3) inputs.ohms[3] = ohmsFor(info.dwRpos, caps_.wRmin, caps_.wRmax);
    for (int i = 0; i < 4; ++i) inputs.pressed[i] = (info.dwButtons & (1u << i)) != 0;
  }

 private:
  const Winmm& api_;
  UINT id_;
  JOYCAPSW caps_;
};

}  // namespace

std::unique_ptr<InputSource> OpenJoystick(const std::string& device) {
  char* end = nullptr;
  const unsigned long number = std::strtoul(device.c_str(), &end, 10);
  if (device.empty() || *end != '\0' || number < 1 || number > 16) return nullptr;
  const Winmm* api = winmm();
  if (!api) return nullptr;
  const UINT id = static_cast<UINT>(JOYSTICKID1 + number - 1);
  JOYCAPSW caps{};
  JOYINFOEX info;
  if (api->getCaps(id, &caps, sizeof caps) != JOYERR_NOERROR || !getPosition(*api, id, info))
    return nullptr;
  return std::make_unique<JoystickPosition>(*api, id, caps);
}

}  // namespace padlink
