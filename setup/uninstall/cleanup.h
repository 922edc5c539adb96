#pragma once
// The uninstaller's temporary copy, which removes the uninstaller and the directories the
// installation made. A running program cannot delete itself, so when the uninstaller runs from the
// copy it is removing, a copy of it in the temporary folder (SD3D<pid>.EXE, started with
// /cleanup=PID) does the rest once this process has ended. What it removes it reads only from the
// hand-off the uninstall wrote beside it (SD3D<pid>.TXT): the uninstaller's path and content, and
// the directories. It acts only when it is that copy, the hand-off is whole, and process PID is
// running from the uninstaller it names; it takes the hand-off away before it waits, so that it
// acts once. Failing any of that, nothing is removed. The uninstall has the copy and the
// hand-off removed at the next start before it writes them, so a stop leaves neither in the
// temporary folder.

namespace sd {

// The temporary copy's work for the uninstall in process `parent`. Returns the exit code: 1 when
// it was not handed the work by that uninstall.
int RunCleanup(int parent);

}  // namespace sd
