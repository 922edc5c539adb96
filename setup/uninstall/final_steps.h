#pragma once
// The last steps of an uninstall, in their order: the entry marked incomplete, the uninstaller's
// own copy, the record, the directories the installation made and last the entry. When the
// uninstaller runs from the copy it removes, its temporary copy takes the rest over
// (uninstall/cleanup.h).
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

// After the uninstaller: the record, the directories (when empty), then the entry that tells
// of them. False, with `report` saying why, when the record or the entry stays.
bool RemoveRest(const std::string& location, const std::vector<std::string>& dirs,
                UninstallReport& report);
// The uninstaller and the directories for the system to remove at its next start; then the
// record and the entry, which they no longer need. False when the system does not take them
// all: the record and the entry then stay, so the next uninstall finds what is left.
bool RemoveRestAtNextStart(const std::string& uninstaller, const std::string& location,
                           const std::vector<std::string>& dirs, UninstallReport& report);
// Whether the file's content is that one.
bool SameContent(const std::string& path, const checksum::FileSum& expected);

}  // namespace sd
