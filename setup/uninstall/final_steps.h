#pragma once
// The last steps of an uninstall, in their order: the entry marked incomplete, the uninstaller's
// own copy, the record, the directories the installation made and last the entry. An
// uninstaller that runs from the copy it removes moves itself into the temporary folder first;
// where it cannot (another volume), its temporary copy takes the rest over (uninstall/cleanup.h).
// Nothing of the installation is ever left for the system's next start to remove: a later
// installation into the same folder would lose its own files to it.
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
// Whether the file's content is that one.
bool SameContent(const std::string& path, const checksum::FileSum& expected);

}  // namespace sd
