#include "setup/uninstall/final_steps.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "setup/process/log.h"
#include "setup/record/file_digest.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"
#include "setup/uninstall/files.h"
#include "setup/uninstall/hand_off.h"

namespace sd {

namespace {

// Innermost first, whatever order the record gave them in.
std::vector<std::string> innermostFirst(std::vector<std::string> dirs) {
  std::stable_sort(dirs.begin(), dirs.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return dirs;
}

// What the entry names while the record may be gone: the outermost recorded directory.
std::string outermost(const std::vector<std::string>& dirs) {
  std::vector<std::string> in = innermostFirst(dirs);
  return in.empty() ? "" : in.back();
}

// The running uninstaller, moved into the temporary folder, which the system empties of it at its
// next start (a name of this process's own, never one an installation writes).
bool movedAway(const std::string& uninstaller) {
  SystemServices& system = GetBackend().System();
  std::string temp = system.TempDirectory();
  if (temp.empty()) return false;
  std::string moved = MovedUninstallerPath(temp, system.ProcessId());
  if (!system.DeleteAtNextStart(moved))
    LogLine("The system does not take " + moved + " to remove at its next start: it stays there");
  try {
    RenameReplacing(uninstaller, moved);
  } catch (const EInOutError& e) {
    LogLine("The running uninstaller " + uninstaller + " cannot be moved to " + moved + ": " +
            e.what());
    return false;
  }
  LogLine("Moved the running uninstaller " + uninstaller + " to " + moved);
  return true;
}

}  // namespace

bool SameContent(const std::string& path, const checksum::FileSum& expected) {
  auto now = FileDigest(path);
  return now && now->size == expected.size && now->sha256 == expected.sha256;
}

// After the uninstaller: the record, the directories (when empty), then the entry that tells
// of them. False, with `report` saying why, when the record or the entry stays.
bool RemoveRest(const std::string& location, const std::vector<std::string>& dirs,
                UninstallReport& report) {
  std::string record = RecordPath(location);
  try {
    DeleteFileName(record);
  } catch (const EInOutError& e) {
    report.failures.push_back(RemovalFailure(record, e.ErrorCode));
    return false;
  }
  bool dirsGone = true;
  for (const std::string& d : innermostFirst(dirs))
    dirsGone = RemoveMadeDirectory(d, report) && dirsGone;
  if (!dirsGone) return false;
  EntryRemoval entry = RemoveUninstallEntry(location);
  if (entry.result == EntryRemoval::Removed) LogLine("Removed the uninstall entry " + entry.key);
  if (entry.result != EntryRemoval::Failed) return true;
  report.failures.push_back("the entry in the list of installed programs");
  return false;
}

void FinishUninstall(const std::string& location, const InstallRecord& record,
                     UninstallReport& report) {
  SystemServices& system = GetBackend().System();
  std::string self = system.ExeName();
  std::string path = UninstallerPath(location);
  // Rewritten in place under its own key, marked incomplete, so that it finds what is left once
  // the record is gone: the installation is listed at every moment, and a registry that refuses
  // is told now.
  if (std::optional<std::string> key = FindUninstallEntry(location); !key) {
    LogLine("No uninstall entry names " + location + ": it was removed already");
  } else if (WriteUninstallEntry(location, 0, EntryState::Incomplete, outermost(record.dirs))) {
    LogLine("Listed " + location + " as incomplete (" + *key + ") until the rest is removed");
  } else {
    report.failures.push_back("the entry in the list of installed programs");
    return;
  }
  bool there = FileExists(path);
  bool ours = !there || (record.uninstaller && SameContent(path, *record.uninstaller));
  if (!ours)
    report.notes.push_back(path + " was kept: it is not the uninstaller this installation wrote.");
  // A running image whose file is gone already (renamed away) has nothing of it left to move.
  if (!ours || !there || !SameFile(self, path)) {
    try {
      if (ours) DeleteFileName(path);
    } catch (const EInOutError& e) {
      report.failures.push_back(RemovalFailure(path, e.ErrorCode));
      return;
    }
    RemoveRest(location, record.dirs, report);
    return;
  }
  // Under Wine 8 a move of a symlink moves what it names, and the temporary folder's copy goes at
  // the next start: a running uninstaller that is a link, or has other names, stays.
  try {
    if (int refusal = LinkRefusal(ExamineName(path))) {
      report.failures.push_back(RemovalFailure(path, refusal));
      return;
    }
  } catch (const EInOutError& e) {
    report.failures.push_back(RemovalFailure(path, e.ErrorCode));
    return;
  }
  // Running from the copy it removes: a running program's file cannot be deleted, but it can be
  // moved, and then everything of the installation is gone before this process ends.
  if (movedAway(path)) {
    RemoveRest(location, record.dirs, report);
    return;
  }
  // On another volume than the temporary folder: the temporary copy removes it once this ends.
  HandOff work{system.ProcessId(), path, *record.uninstaller, record.dirs};
  work.uninstaller.name = kUninstallerName;
  if (HandOver(work)) return;
  // Nothing is given to the next start in the installation's folder: a later installation
  // there would lose its own uninstaller to it.
  report.failures.push_back(path +
                            " (the running uninstaller cannot remove itself: it can neither be "
                            "moved to the temporary folder nor be handed to a temporary copy)");
}

}  // namespace sd
