#pragma once
// The program's start-up, which the Win32 entry (winmain.cpp, library platform_win32_main)
// calls. The installer defines it in setup/setup.cpp; its result is the exit code.

namespace sd {

int ProgramMain();

}  // namespace sd
