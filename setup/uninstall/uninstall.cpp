#include "setup/uninstall/uninstall.h"

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/install/expand.h"
#include "setup/process/exit_codes.h"
#include "setup/process/log.h"
#include "setup/record/checks.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "setup/uninstall/files.h"
#include "setup/uninstall/final_steps.h"
#include "setup/uninstall/start_menu.h"

namespace sd {

namespace {

struct Found {
  std::string location;  // "" for none
  bool recorded = false;
};

// The installation's directory: the uninstaller's own when a record is beside it or its entry
// is marked incomplete, else the first listed entry's directory that holds a record or whose
// entry is so marked (an installation or an uninstall that was stopped).
Found findInstallation() {
  auto found = [](const std::string& location) -> std::optional<Found> {
    if (FileExists(RecordPath(location))) return Found{location, true};
    if (EntryIncomplete(location)) return Found{location, false};
    return std::nullopt;
  };
  std::string own = WithoutTrailingBackslash(ExtractFilePath(GetBackend().System().ExeName()));
  if (auto f = found(own)) return *f;
  for (const std::string& listed : ListedLocations())
    if (auto f = found(listed)) return *f;
  return {};
}

// What of the installation's directory stays, when it was the installation's to remove: the
// user's own files, named in the final message.
void nameWhatStayed(const std::string& location, const InstallRecord& record,
                    UninstallReport& report) {
  if (!ContainsPath(record.dirs, location)) return;
  auto entries = ListDirectory(location);
  if (!entries) return;
  std::string self = GetBackend().System().ExeName();
  bool handedOver = SamePath(self, UninstallerPath(location));
  std::string left;
  for (const std::string& name : *entries) {
    // The running uninstaller and the record go after it has ended.
    if (handedOver && (SamePath(name, kUninstallerName) || SamePath(name, kRecordName))) continue;
    left += (left.empty() ? "" : ", ") + name;
  }
  if (!left.empty())
    report.notes.push_back("The folder " + location + " was kept: it still holds " + left + ".");
}

// The temporary files a run stopped half-way leaves beside what it was writing: the record's
// and the uninstaller's (a file's own is removed with the file).
void removeTemporaryFiles(const std::string& prefix) {
  for (const char* name : {kRecordName, kUninstallerName}) {
    std::string temp = TemporaryNameFor(prefix + name);
    if (FileExists(temp) && RemoveFile(temp)) SetupLog().Line("Removed " + temp);
  }
}

// An installation stopped before its record was written, or an uninstall stopped once its
// record was gone: the entry, marked incomplete, and the (empty) directories it names.
int removeUnrecorded(UninstallUser& user, const std::string& location) {
  if (!user.Confirm("Do you want to remove Stardrift 3D and all of its components from " +
                    location + "?"))
    return kExitCancelled;
  SetupLog().Line("Removing the incomplete installation of Stardrift 3D from " + location);
  removeTemporaryFiles(WithTrailingBackslash(location));
  std::vector<std::string> dirs = EntryCreatedDirectories(location);
  // The directories before the entry that tells of them.
  for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) RemoveEmptyDirectory(*it);
  UninstallReport report;
  EntryRemoval entry = RemoveUninstallEntry(location);
  if (entry.result == EntryRemoval::Removed)
    SetupLog().Line("Removed the uninstall entry " + entry.key);
  else if (entry.result == EntryRemoval::Failed)
    report.failures.push_back("the entry in the list of installed programs");
  user.Tell(ReportText(report), !report.Complete());
  return report.Complete() ? kExitOk : kExitNotAllRemoved;
}

}  // namespace

int RunUninstall(UninstallUser& user) {
  Found found = findInstallation();
  const std::string& location = found.location;
  // The entry's location is outside input: only a plain path names directories to remove.
  if (!location.empty() && !found.recorded && IsPlainPath(location))
    return removeUnrecorded(user, location);
  if (location.empty() || !found.recorded) {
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
  std::string prefix = WithTrailingBackslash(location);
  UninstallReport report;
  report.remaining.dirs = record.dirs;
  report.remaining.uninstaller = record.uninstaller;
  RemoveRecordedFiles(location, record, report);
  RemoveRecordedGroups(location, record, user.ShowsNothing(), report);
  if (report.Complete()) {
    removeTemporaryFiles(prefix);
    FinishUninstall(location, record, report);
    if (report.Complete()) nameWhatStayed(location, record, report);
  }
  if (!report.Complete() && FileExists(RecordPath(location))) {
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
