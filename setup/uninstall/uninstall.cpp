#include "setup/uninstall/uninstall.h"

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/process/exit_codes.h"
#include "setup/process/log.h"
#include "setup/record/checks.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "setup/uninstall/files.h"
#include "setup/uninstall/final_steps.h"
#include "setup/uninstall/start_menu.h"
#include "stardrift_version.h"

namespace sd {

namespace {

struct Found {
  std::string location;  // "" for none
  // Its record, read once: none there when it has neither a record nor an error.
  RecordRead read;
  bool confirmed = false;  // the user chose it by answering Yes
  int code = 0;            // not 0: nothing is removed, and this is the exit code

  bool Recorded() const { return read.record || !read.error.empty(); }
};

Found none(int code) {
  return {"", {}, false, code};
}

// The installation in the folder `location`, by its own spelling of it (its record's, its
// entry's): one with a record there, or with its entry marked incomplete.
std::optional<Found> installationIn(const std::string& location) {
  Found f;
  f.read = ReadInstallation(location);
  f.location = f.read.location;
  // The entry's location is outside input: what is no plain path is not read.
  if (!IsPlainPath(location) && FileExists(RecordPath(location)))
    f.read.error = "its folder is no plain path";
  if (f.Recorded() || EntryIncomplete(f.location)) return f;
  return std::nullopt;
}

const char* const kProduct = STARDRIFT_PRODUCT_NAME;

std::string removeQuestion(const std::string& location) {
  return std::string("Do you want to remove ") + kProduct + " and all of its components from " +
         location + "?";
}

// Several installations and none named: the user chooses one by answering Yes to it, in the
// order of the list; a user who cannot be asked is told the list.
Found chooseAmong(const std::vector<Found>& listed, UninstallUser& user) {
  std::string names;
  for (const Found& f : listed) names += (names.empty() ? "" : ", ") + f.location;
  std::string several = std::string(kProduct) + " is installed in " +
                        std::to_string(listed.size()) + " folders: " + names + ".";
  if (user.ShowsNothing()) {
    user.Tell(several + " Name the one to remove with /D=PATH.", true);
    return none(kExitUsage);
  }
  for (const Found& f : listed) {
    UninstallUser::Answer answer = user.Confirm(several + "\n\n" + removeQuestion(f.location));
    if (answer == UninstallUser::Answer::NotShown) return none(kExitNoDisplay);
    if (answer == UninstallUser::Answer::Yes) {
      Found chosen = f;
      chosen.confirmed = true;
      return chosen;
    }
  }
  SetupLog().Line("Nothing was removed");
  return none(kExitCancelled);
}

// The installation's directory: the one asked for; else the uninstaller's own when a record
// is beside it or its entry is marked incomplete; else the listed entries' directories that
// hold a record or whose entry is so marked (an installation or an uninstall that was
// stopped), the only one or the one chosen.
Found findInstallation(const std::optional<std::string>& dir, UninstallUser& user) {
  if (dir) {
    std::string location = WithoutTrailingBackslash(*dir);
    if (auto f = installationIn(location)) return *f;
    user.Tell(std::string(kProduct) + " is not installed in " + InstallationSpelling(location) +
                  ": there is no installation record (" + kRecordName + ") to remove it by.",
              true);
    return none(kExitNotInstalled);
  }
  // Started by another spelling of its folder (its short name), it goes by the installation's.
  if (auto f = installationIn(
          WithoutTrailingBackslash(ExtractFilePath(GetBackend().System().ExeName()))))
    return *f;
  std::vector<Found> listed;
  for (const std::string& location : ListedLocations())
    if (auto f = installationIn(location)) listed.push_back(*f);
  if (listed.size() > 1) return chooseAmong(listed, user);
  return listed.empty() ? Found{} : listed.front();
}

// Asked once, whichever way the installation was found; the answer is the exit code unless it
// is Yes (0).
int confirmed(const Found& found, UninstallUser& user) {
  if (found.confirmed) return kExitOk;
  switch (user.Confirm(removeQuestion(found.location))) {
    case UninstallUser::Answer::Yes:
      return kExitOk;
    case UninstallUser::Answer::NotShown:
      return kExitNoDisplay;
    case UninstallUser::Answer::No:
      break;
  }
  SetupLog().Line("Nothing was removed");
  return kExitCancelled;
}

// What of the installation's directory stays, when it was the installation's to remove: the
// user's own files, named in the final message.
void nameWhatStayed(const std::string& location, const InstallRecord& record,
                    UninstallReport& report) {
  if (!ContainsPath(record.dirs, location)) return;
  auto entries = ListDirectory(location);
  if (!entries) return;
  std::string self = GetBackend().System().ExeName();
  bool handedOver = SameFile(self, UninstallerPath(location));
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
// and the uninstaller's (a file's own is removed with the file). One that is refused or stays
// is a failure in `report`.
void removeTemporaryFiles(const std::string& prefix, UninstallReport& report) {
  for (const char* name : {kRecordName, kUninstallerName})
    RemoveLeftTemporary(prefix + name, report);
}

// An installation stopped before its record was written, or an uninstall stopped once its
// record was gone: the entry, marked incomplete, and the (empty) directories it names.
int removeUnrecorded(UninstallUser& user, const Found& found) {
  const std::string& location = found.location;
  if (int answer = confirmed(found, user); answer != kExitOk) return answer;
  SetupLog().Line(std::string("Removing the incomplete installation of ") + kProduct + " from " +
                  location);
  UninstallReport report;
  removeTemporaryFiles(WithTrailingBackslash(location), report);
  if (!report.Complete()) {
    user.Tell(ReportText(report), true);
    return kExitNotAllRemoved;
  }
  std::vector<std::string> dirs = EntryCreatedDirectories(location);
  // The directories before the entry that tells of them.
  for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) RemoveMadeDirectory(*it, report);
  if (!report.Complete()) {
    user.Tell(ReportText(report), true);
    return kExitNotAllRemoved;
  }
  EntryRemoval entry = RemoveUninstallEntry(location);
  if (entry.result == EntryRemoval::Removed)
    SetupLog().Line("Removed the uninstall entry " + entry.key);
  else if (entry.result == EntryRemoval::Failed)
    report.failures.push_back("the entry in the list of installed programs");
  user.Tell(ReportText(report), !report.Complete());
  return report.Complete() ? kExitOk : kExitNotAllRemoved;
}

}  // namespace

int RunUninstall(UninstallUser& user, const std::optional<std::string>& dir) {
  Found found = findInstallation(dir, user);
  if (found.code != 0) return found.code;
  const std::string& location = found.location;
  // The entry's location is outside input: only a plain path names directories to remove.
  if (!location.empty() && !found.Recorded() && IsPlainPath(location))
    return removeUnrecorded(user, found);
  if (location.empty() || !found.Recorded()) {
    user.Tell(std::string(kProduct) + " is not installed here: there is no installation record (" +
                  std::string(kRecordName) + ") to remove it by.",
              true);
    return kExitNotInstalled;
  }
  const RecordRead& read = found.read;
  if (!read.record) {
    user.Tell(std::string(kProduct) + " cannot be removed: its installation record " +
                  RecordPath(location) + " is damaged or not its own (" + read.error +
                  "). Nothing was removed.",
              true);
    return kExitNotInstalled;
  }
  const InstallRecord& record = *read.record;
  if (int answer = confirmed(found, user); answer != kExitOk) return answer;

  SetupLog().Line(std::string("Removing ") + kProduct + " from " + location);
  std::string prefix = WithTrailingBackslash(location);
  UninstallReport report;
  report.remaining.dirs = record.dirs;
  report.remaining.uninstaller = record.uninstaller;
  RemoveRecordedFiles(location, record, report);
  RemoveRecordedGroups(location, record, user.ShowsNothing(), report);
  if (report.Complete()) removeTemporaryFiles(prefix, report);
  if (report.Complete()) {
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
