#pragma once
// The last step of an uninstall: the uninstaller's own copy and the directories the installation
// made. A running program cannot delete itself, so when the uninstaller runs from the copy it is
// removing, a copy of it in the temporary folder does the rest once this process has ended
// (started with /cleanup=PID); failing that, the system removes them at its next start.
#include <string>
#include <vector>

namespace sd {

// `dirs` outermost first, as recorded; each is removed only when empty.
void RemoveUninstallerAndDirectories(const std::string& location,
                                     const std::vector<std::string>& dirs);

// The temporary copy's work: wait for process `parent` to end, then remove `uninstaller` (only a
// file of that name) and the empty directories, and have itself removed at the next start.
// Nothing is touched while another setup runs. Returns the exit code.
int RunCleanup(int parent, const std::string& uninstaller, const std::vector<std::string>& dirs);

}  // namespace sd
