#include "library.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "port_choice.h"

namespace padlink {
namespace {

// Never destroyed: the system's unload hook may run after static destructors.
struct Library {
  StandInKernel kernel;
  Startup startup{kernel};
  PortChoice choice;
  bool choice_read = false;
  std::once_flag opened;
  OpenedPorts ports;
};

Library& library() {
  static Library* const instance = new Library;
  return *instance;
}

void read_choice(Library& lib) {
  if (lib.choice_read) return;
  lib.choice = parse_port_choice(std::getenv(kPortsVariable));
  lib.choice_read = true;
}

}  // namespace

bool library_load(uint16_t hInstance, const char* command_line) {
  Library& lib = library();
  lib.kernel.add_holder();
  read_choice(lib);
  if (lib.startup.load(hInstance, hInstance, kLocalHeapSize, command_line) == 0) {
    lib.kernel.remove_holder();
    return false;
  }
  return true;
}

void library_unload(bool system_exit) {
  Library& lib = library();
  lib.startup.WEP(system_exit ? 1 : 0);
  lib.kernel.remove_holder();
  lib.ports.io.reset();  // closes a joystick device; later calls would find no ports
}

Startup& library_startup() {
  return library().startup;
}

PortIo& library_ports() {
  Library& lib = library();
  std::call_once(lib.opened, [&lib] {
    read_choice(lib);
    lib.ports = open_ports(lib.choice, system_hardware_access());
  });
  return *lib.ports.io;
}

}  // namespace padlink
