#pragma once
// COM on the program's thread, started at its first use. The directory dialog and the
// accessible objects that screen readers ask our forms for need OLE; a run that uses neither
// never loads COM, and the first window comes up sooner.

namespace sd::win32 {

// True once OLE has been initialised on this thread.
bool EnsureOle();
// True once COM can be used on this thread: OLE's apartment when it is up, the multithreaded
// one otherwise. The shell's link objects work in either; the multithreaded apartment makes no
// window, so a run that shows none (/S) never starts the display driver (under Wine, a quarter
// of a silent run's time).
bool EnsureCom();
// Ends what EnsureOle or EnsureCom started, when the backend goes.
void EndOle();

}  // namespace sd::win32
