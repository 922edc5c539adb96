// Load and unload on Windows: the DLL entry point.
#include <windows.h>

#include <cstdint>

#include "padlink/library.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH: {
      DisableThreadLibraryCalls(instance);
      // Handles were 16 bits wide where this contract comes from; the upper half
      // of the module's address (the lower half is 0) serves as one.
      const auto token = static_cast<std::uint16_t>(reinterpret_cast<uintptr_t>(instance) >> 16);
      return padlink::LibraryLoad(token, GetCommandLineA()) ? TRUE : FALSE;
    }
    case DLL_PROCESS_DETACH:
      // A non-null reserved pointer means the process is ending, the nearest
      // thing to the system shutting down.
      padlink::LibraryUnload(reserved != nullptr);
      return TRUE;
    default:
      return TRUE;
  }
}
