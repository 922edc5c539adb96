// The entry of a Windows GUI program built on the platform. The command line is not read: the
// installer takes no arguments.
#include "platform/win32/system_headers.h"

#include "platform/win32/winmain.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return sd::ProgramMain();
}
