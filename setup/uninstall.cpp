#include "setup/uninstall.h"

#include "platform/backend.h"
#include "platform/dirdialog.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/exit_codes.h"
#include "setup/install_record.h"
#include "setup/record_checks.h"
#include "setup/run_log.h"
#include "setup/uninstall_cleanup.h"
#include "setup/uninstall_entry.h"
#include "setup/uninstall_files.h"
#include "setup/uninstall_progman.h"

namespace sd {

namespace {

std::string withBackslash(const std::string& dir) {
  return !dir.empty() && dir.back() == '\\' ? dir : dir + "\\";
}

// The installation's directory: the uninstaller's own when a record is beside it, else the
// first listed entry's directory that holds one. "" when none does.
std::string findInstallation() {
  std::string own = WithoutTrailingBackslash(ExtractFilePath(GetBackend().ExeName()));
  if (FileExists(RecordPath(own))) return own;
  for (const std::string& listed : ListedLocations())
    if (FileExists(RecordPath(listed))) return listed;
  return {};
}

// What of the installation's directory stays, when it was the installation's to remove: the
// user's own files, named in the final message.
void nameWhatStayed(const std::string& location, const InstallRecord& record,
                    UninstallReport& report) {
  bool made = false;
  for (const std::string& d : record.dirs) made = made || SamePath(d, location);
  if (!made) return;
  auto entries = ListDirectory(location);
  if (!entries) return;
  std::string self = GetBackend().ExeName();
  std::string left;
  for (const std::string& name : *entries) {
    // The running uninstaller goes after it has ended.
    if (SamePath(withBackslash(location) + name, self)) continue;
    left += (left.empty() ? "" : ", ") + name;
  }
  if (!left.empty())
    report.notes.push_back("The folder " + location + " was kept: it still holds " + left + ".");
}

}  // namespace

int RunUninstall(UninstallUser& user) {
  std::string location = findInstallation();
  if (location.empty()) {
    user.Tell("Stardrift 3D is not installed here: there is no installation record (" +
                  std::string(kRecordName) + ") to remove it by.",
              true);
    return kExitNotInstalled;
  }
  RecordRead read = IsPlainPath(location) ? ReadRecord(location)
                                          : RecordRead{std::nullopt, "its folder is no plain path"};
  if (!read.record) {
    user.Tell("Stardrift 3D cannot be removed: its installation record " + RecordPath(location) +
                  " is damaged or not its own (" + read.error + "). Nothing was removed.",
              true);
    return kExitNotInstalled;
  }
  const InstallRecord& record = *read.record;
  if (!user.Confirm("Do you want to remove Stardrift 3D and all of its components from " +
                    location + "?"))
    return kExitCancelled;

  SetupLog().Line("Removing Stardrift 3D from " + location);
  std::string prefix = withBackslash(location);
  UninstallReport report;
  report.remaining.dirs = record.dirs;
  report.remaining.uninstaller = record.uninstaller;
  RemoveRecordedFiles(location, record, report);
  RemoveRecordedGroups(location, record, report);
  if (report.Complete()) {
    EntryRemoval entry = RemoveUninstallEntry(location);
    if (entry.result == EntryRemoval::Removed)
      SetupLog().Line("Removed the uninstall entry " + entry.key);
    else if (entry.result == EntryRemoval::Gone)
      SetupLog().Line("No uninstall entry names " + location + ": it was removed already");
    else
      report.failures.push_back("the entry in the list of installed programs");
  }
  if (report.Complete()) {
    if (RemoveFile(RecordPath(location))) {
      RemoveUninstallerAndDirectories(location, record.dirs, record.uninstaller, report);
      nameWhatStayed(location, record, report);
    } else {
      report.failures.push_back(RecordPath(location) + " (it cannot be deleted)");
    }
  } else {
    try {
      WriteRecord(location, report.remaining);
    } catch (const EInOutError&) {
      report.failures.push_back(RecordPath(location) + " (it cannot be brought up to date)");
    }
  }
  user.Tell(ReportText(report), !report.Complete());
  return report.Complete() ? kExitOk : kExitNotAllRemoved;
}

}  // namespace sd
