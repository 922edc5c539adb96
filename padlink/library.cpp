#include "padlink/library.h"

#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "padlink/port_choice.h"
#include "padlink/sim_adapter.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <mutex>
#endif

namespace padlink {
namespace {

// Never destroyed: the system's unload hook may run after static destructors.
struct Library {
  StandInKernel kernel;
  Startup startup{kernel};
  PortChoice choice;
  bool choiceRead = false;
#if defined(_WIN32)
  // The system's one-time initialisation rather than std::call_once, which in this toolchain
  // needs the POSIX threads library and emulated thread-local storage: most of the DLL's size.
  INIT_ONCE opened = INIT_ONCE_STATIC_INIT;
#else
  std::once_flag opened;
#endif
  OpenedPorts ports;
  // What the exports work through once the library has been unloaded.
  bool gone = false;
  SimAdapter unloaded{SimConfig{}};
};

// Not on the heap either: its storage goes with the library's image when it is unloaded,
// where a heap copy would be lost on every unload.
Library& library() {
  alignas(Library) static unsigned char storage[sizeof(Library)];
  static Library* const instance = new (storage) Library;
  return *instance;
}

// The process's own environment: on Windows the C runtime's copy misses what a
// program set with SetEnvironmentVariable, or with another runtime.
std::optional<std::string> environment(const char* name) {
#if defined(_WIN32)
  const DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::string value(size, '\0');
  const DWORD length = GetEnvironmentVariableA(name, value.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  value.resize(length);
  return value;
#else
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
#endif
}

void readChoice(Library& lib) {
  if (lib.choiceRead) return;
  const auto value = environment(kPortsVariable);
  lib.choice = ParsePortChoice(value ? value->c_str() : nullptr);
  lib.choiceRead = true;
}

}  // namespace

bool LibraryLoad(std::uint16_t hInstance, const char* commandLine) {
  Library& lib = library();
  lib.kernel.AddHolder();
  readChoice(lib);
  if (lib.startup.Load(hInstance, hInstance, kLocalHeapSize, commandLine) == 0) {
    lib.kernel.RemoveHolder();
    return false;
  }
  return true;
}

void LibraryUnload(bool systemExit) {
  Library& lib = library();
  lib.startup.WEP(systemExit ? 1 : 0);
  lib.kernel.RemoveHolder();
  // Closes a joystick device, and leaves nothing on the heap once the image is gone; the
  // exports answer through `unloaded` from now on, whether the ports were opened or not.
  lib.gone = true;
  lib.ports = OpenedPorts{};
  lib.choice = DefaultChoice{};
}

Startup& LibraryStartup() {
  return library().startup;
}

namespace {

void open(Library& lib) {
  readChoice(lib);
  lib.ports = OpenPorts(lib.choice, SystemHardwareAccess());
}

#if defined(_WIN32)
BOOL CALLBACK openOnce(PINIT_ONCE, PVOID lib, PVOID*) {
  open(*static_cast<Library*>(lib));
  return TRUE;
}
#endif

}  // namespace

PortIo& LibraryPorts() {
  Library& lib = library();
  // Called after unloading (from another library's exit code, say): answer as an adapter
  // with nothing connected rather than crash, and open nothing.
  if (lib.gone) return lib.unloaded;
#if defined(_WIN32)
  InitOnceExecuteOnce(&lib.opened, openOnce, &lib, nullptr);
#else
  std::call_once(lib.opened, [&lib] { open(lib); });
#endif
  return *lib.ports.io;
}

}  // namespace padlink
