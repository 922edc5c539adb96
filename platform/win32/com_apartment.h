#pragma once
// COM on the program's thread, started at its first use. The directory dialog and the
// accessible objects that screen readers ask our forms for need it; a run that uses neither
// never loads COM, and the first window comes up sooner.

namespace sd::win32 {

// True once OLE has been initialised on this thread.
bool EnsureOle();
// Ends what EnsureOle started, when the backend goes.
void EndOle();

}  // namespace sd::win32
