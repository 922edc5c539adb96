#include "setup/uninstall.h"

#include "platform/backend.h"
#include "platform/dirdialog.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/exit_codes.h"
#include "setup/install_expand.h"
#include "setup/install_record.h"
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

// The installation's directory: the uninstaller's own when the record is beside it, else the
// one the entry in the list of installed programs names. "" when neither holds a record.
std::string findInstallation() {
  std::string own = ExtractFilePath(GetBackend().ExeName());
  if (FileExists(withBackslash(own) + kRecordName)) return WithoutTrailingBackslash(own);
  auto registered = GetBackend().ReadRegistryString(kUninstallKey, "InstallLocation");
  if (registered && !registered->empty() && FileExists(withBackslash(*registered) + kRecordName))
    return *registered;
  return {};
}

// The temporary files a run stopped half-way leaves beside what it was writing: the record's
// and the uninstaller's (a file's own is removed with the file).
void removeTemporaryFiles(const std::string& prefix) {
  for (const char* name : {kRecordName, kUninstallerName}) {
    std::string temp = TemporaryNameFor(prefix + name);
    if (FileExists(temp) && RemoveFile(temp)) SetupLog().Line("Removed " + temp);
  }
}

// An installation stopped before its record was written is its entry, marked incomplete, and
// the (empty) directories the entry names: the location the entry names, with no record there.
std::string unrecordedInstallation() {
  auto registered = GetBackend().ReadRegistryString(kUninstallKey, "InstallLocation");
  if (!registered || registered->empty() || !EntryIncomplete(*registered)) return {};
  if (FileExists(withBackslash(*registered) + kRecordName)) return {};
  return *registered;
}

int removeUnrecorded(UninstallUser& user, const std::string& location) {
  if (!user.Confirm("Do you want to remove Stardrift 3D and all of its components from " +
                    location + "?"))
    return kExitCancelled;
  SetupLog().Line("Removing the incomplete installation of Stardrift 3D from " + location);
  removeTemporaryFiles(withBackslash(location));
  std::vector<std::string> dirs = EntryCreatedDirectories(location);
  UninstallReport report;
  if (DeleteUninstallEntry(location)) {
    SetupLog().Line("Removed the uninstall entry " + std::string(kUninstallKey));
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) RemoveEmptyDirectory(*it);
  } else {
    report.failures.push_back("the entry in the list of installed programs");
  }
  user.Tell(ReportText(report), !report.Complete());
  return report.Complete() ? kExitOk : kExitNotAllRemoved;
}

}  // namespace

int RunUninstall(UninstallUser& user) {
  std::string location = findInstallation();
  if (location.empty()) {
    if (std::string unrecorded = unrecordedInstallation(); !unrecorded.empty())
      return removeUnrecorded(user, unrecorded);
    user.Tell("Stardrift 3D is not installed here: there is no installation record (" +
                  std::string(kRecordName) + ") to remove it by.",
              true);
    return kExitNotInstalled;
  }
  std::string prefix = withBackslash(location);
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
  if (!user.Confirm("Do you want to remove Stardrift 3D and all of its components from " +
                    location + "?"))
    return kExitCancelled;

  SetupLog().Line("Removing Stardrift 3D from " + location);
  UninstallReport report;
  report.remaining.dirs = record->dirs;
  RemoveRecordedFiles(prefix, *record, report);
  RemoveRecordedGroups(*record, report);
  if (report.Complete()) {
    if (GetBackend().DeleteRegistryKey(kUninstallKey))
      SetupLog().Line("Removed the uninstall entry " + std::string(kUninstallKey));
    else
      report.failures.push_back("the entry in the list of installed programs");
  }
  if (report.Complete()) {
    removeTemporaryFiles(prefix);
    if (RemoveFile(prefix + kRecordName))
      RemoveUninstallerAndDirectories(location, record->dirs);
    else
      report.failures.push_back(prefix + kRecordName + " (it cannot be deleted)");
  } else {
    try {
      WriteFileReplacing(prefix + kRecordName, report.remaining.Text());
    } catch (const EInOutError&) {
      report.failures.push_back(prefix + kRecordName + " (it cannot be brought up to date)");
    }
  }
  user.Tell(ReportText(report), !report.Complete());
  return report.Complete() ? kExitOk : kExitNotAllRemoved;
}

}  // namespace sd
