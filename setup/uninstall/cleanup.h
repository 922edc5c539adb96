#pragma once
// The last step of an uninstall: the uninstaller's own copy and the directories the installation
// made. A running program cannot delete itself, so when the uninstaller runs from the copy it is
// removing, a copy of it in the temporary folder (SD3D<pid>.EXE, started with /cleanup=PID) does
// the rest once this process has ended. What it removes it reads only from the hand-off the
// uninstall wrote beside it (SD3D<pid>.TXT): the uninstaller's path and content, and the
// directories. It acts only when it is that copy, the hand-off is whole, and process PID is
// running from the uninstaller it names; it takes the hand-off away before it waits, so that it
// acts once. Failing any of that, nothing is removed. The uninstall has the copy and the
// hand-off removed at the next start before it writes them, so a stop leaves neither in the
// temporary folder.
#include <optional>
#include <string>
#include <vector>

#include "checksum/sum_list.h"
#include "setup/uninstall/report.h"

namespace sd {

// Once the files and the links of `record` are gone: the uninstaller, the record, the
// directories and the entry, in that order, the entry marked incomplete first. So a stop at any
// point leaves the record beside the uninstaller, the record alone (found through the entry),
// or the marked entry naming the directories, and the next uninstall finishes from there. The
// directories go only when empty; the uninstaller only while its content is the recorded one
// (otherwise it is kept, and `report` says so). What the system refuses to remove now or at
// its next start is a failure in `report`.
void FinishUninstall(const std::string& location, const InstallRecord& record,
                     UninstallReport& report);

// The temporary copy's work for the uninstall in process `parent`. Returns the exit code: 1 when
// it was not handed the work by that uninstall.
int RunCleanup(int parent);

}  // namespace sd
