#pragma once
// Where the program's system libraries come from: the system directory, never the program's
// own folder, which is a medium or a downloads folder where anyone may have left a DLL named
// like one of them. The program imports only the kernel and the C runtime, which every
// process has; every other system library is delay-loaded, at its first call, through here.
#include "platform/win32/system_headers.h"

namespace sd::win32 {

// Limits the library search of the whole process to the system directory. The program's entry
// calls it before the C runtime starts, so before any static constructor could load a library.
// It also loads COM's libraries (rpcrt4, combase, ole32) from there, which the system's own
// libraries would otherwise load by name later.
void RestrictLibrarySearch();

// A system library by file name, from the system directory; null when it cannot be loaded.
::HMODULE LoadSystemLibrary(const char* name);

}  // namespace sd::win32
