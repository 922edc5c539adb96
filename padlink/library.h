// The library as loaded into a process: its start-up state and the ports its
// exports work through. The system's load and unload hooks call in here.
#pragma once

#include <cstdint>

#include "padlink/ports.h"
#include "padlink/startup.h"

namespace padlink {

// Runs the start-up code and reads PADLINK_PORTS; false fails the load.
bool LibraryLoad(std::uint16_t hInstance, const char* commandLine);
// Runs the exit procedure and lets go of the ports.
void LibraryUnload(bool systemExit);

Startup& LibraryStartup();
// Opened at the first call of an export, as PADLINK_PORTS asked when the
// library was loaded: opening a device is no work for a loader callback.
PortIo& LibraryPorts();

}  // namespace padlink
