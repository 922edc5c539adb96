/*
 * Removes an installation by its record: find the directory, parse the record, ask the user, then
 * take away files, groups, registry entry, record and finally the uninstaller with the
 * directories. One UninstallReport passes through the steps and collects failures, and each later
 * step goes ahead only while it has none. After a failure the record is rewritten to hold just
 * what remains, so that another uninstall can continue from it.
 */
#include "setup/uninstall.h"

#include "platform/backend.h"
#include "platform/dirdialog.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/exit_codes.h"
#include "setup/install_record.h"
#include "setup/run_log.h"
#include "setup/uninstall_cleanup.h"
#include "setup/uninstall_entry.h"
#include "setup/uninstall_files.h"
#include "setup/uninstall_progman.h"

namespace sd {

namespace {

// Lets a file name be appended directly: "C:\DRIFT3D" becomes "C:\DRIFT3D\", and a path that
// already ends so is unchanged.
std::string withBackslash(const std::string& dir) {
  return !dir.empty() && dir.back() == '\\' ? dir : dir + "\\";
}

// The installation's directory: the uninstaller's own when the record is beside it, else the
// one the entry in the list of installed programs names. "" when neither holds a record.
std::string findInstallation() {
  std::string own = ExtractFilePath(GetBackend().ExeName());
  if (FileExists(withBackslash(own) + kRecordName)) return WithoutTrailingBackslash(own);
  auto registered = GetBackend().ReadRegistryString(kUninstallKey, "InstallLocation");
  // The registered directory counts only when a record is really there, so a stale entry is not
  // taken for an installation.
  if (registered && !registered->empty() && FileExists(withBackslash(*registered) + kRecordName))
    return *registered;
  return {};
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
  std::string prefix = withBackslash(location);
  // Stands in the message unless Parse or the exception puts a more exact reason in its place.
  std::string error = "it cannot be read";
  std::optional<InstallRecord> record;
  try {
    record = InstallRecord::Parse(ReadWholeFile(prefix + kRecordName, kMaxRecordBytes + 1), &error);
  } catch (const EInOutError& e) {
    error = e.what();
  }
  if (!record) {
    user.Tell("Stardrift 3D cannot be removed: its installation record " + prefix + kRecordName +
                  " is damaged (" + error + ").",
              true);
    return kExitNotInstalled;
  }
  // Nothing has been changed up to here, so a refusal leaves the installation as it was.
  if (!user.Confirm("Do you want to remove Stardrift 3D and all of its components from " +
                    location + "?"))
    return kExitCancelled;

  SetupLog().Line("Removing Stardrift 3D from " + location);
  UninstallReport report;
  // The directories are removed last, so they all still remain if an earlier step fails and the
  // record has to be rewritten.
  report.remaining.dirs = record->dirs;
  RemoveRecordedFiles(prefix, *record, report);
  RemoveRecordedGroups(*record, user.ShowsNothing(), report);
  if (report.Complete()) {
    if (GetBackend().DeleteRegistryKey(kUninstallKey))
      SetupLog().Line("Removed the uninstall entry " + std::string(kUninstallKey));
    else
      report.failures.push_back("the entry in the list of installed programs");
  }
  // Asked again because a failed registry deletion has just added a failure; the record is then
  // kept and rewritten instead of deleted.
  if (report.Complete()) {
    if (RemoveFile(prefix + kRecordName))
      RemoveUninstallerAndDirectories(location, record->dirs);
    else
      report.failures.push_back(prefix + kRecordName + " (it cannot be deleted)");
  } else {
    try {
      WriteFileReplacing(prefix + kRecordName, report.remaining.Text());
    } catch (const EInOutError&) {
      // The report already holds a failure on this branch, so this adds a line to the message but
      // does not alter the exit code.
      report.failures.push_back(prefix + kRecordName + " (it cannot be brought up to date)");
    }
  }
  user.Tell(ReportText(report), !report.Complete());
  return report.Complete() ? kExitOk : kExitNotAllRemoved;
}

}  // namespace sd
