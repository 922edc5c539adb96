// The entry of a Windows GUI program built on the platform. The command line is not read: the
// installer takes no arguments.
#include "platform/win32/system_headers.h"

#include "platform/backend.h"
#include "platform/win32/system_libraries.h"
#include "platform/win32/winmain.h"

// The C runtime's entry, which starts the runtime, runs the static constructors and calls
// wWinMain.
extern "C" int WinMainCRTStartup();

// The program's entry (the link names it): the library search is limited to the system
// directory before the runtime, or any static constructor, can load a library.
extern "C" int PlatformStartup() {
  sd::win32::RestrictLibrarySearch();
  return WinMainCRTStartup();
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Made here, before anything else runs; this also pulls the backend out of its static
  // library, which the core's lazy GetBackend alone would come too late for.
  sd::SetBackend(sd::CreateBackend());
  return sd::ProgramMain();
}
