#pragma once
// The last step of an uninstall: the uninstaller's own copy and the directories the installation
// made. A running program cannot delete itself, so when the uninstaller runs from the copy it is
// removing, a copy of it in the temporary folder (SD3D<pid>.EXE, started with /cleanup=PID) does
// the rest once this process has ended. What it removes it reads only from the hand-off the
// uninstall wrote beside it (SD3D<pid>.TXT): the uninstaller's path and content, and the
// directories. It acts only when it is that copy, the hand-off is whole, and process PID is
// running from the uninstaller it names; it takes the hand-off away before it waits, so that it
// acts once. Failing any of that, nothing is removed.
#include <optional>
#include <string>
#include <vector>

#include "checksum/sum_list.h"
#include "setup/uninstall_report.h"

namespace sd {

// `dirs` outermost first, as recorded; each is removed only when empty. The uninstaller goes
// only while its content is `uninstaller`; otherwise it is kept, and `report` says so.
void RemoveUninstallerAndDirectories(const std::string& location,
                                     const std::vector<std::string>& dirs,
                                     const std::optional<checksum::FileSum>& uninstaller,
                                     UninstallReport& report);

// The temporary copy's work for the uninstall in process `parent`. Returns the exit code: 1 when
// it was not handed the work by that uninstall.
int RunCleanup(int parent);

}  // namespace sd
