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

void log(const std::string& text) {
  SetupLog().Line(text);
}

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
  if (entry.result == EntryRemoval::Removed) log("Removed the uninstall entry " + entry.key);
  if (entry.result != EntryRemoval::Failed) return true;
  report.failures.push_back("the entry in the list of installed programs");
  return false;
}

// The uninstaller and the directories for the system to remove at its next start; then the
// record and the entry, which they no longer need. False when the system does not take them
// all: the record and the entry then stay, so the next uninstall finds what is left.
bool RemoveRestAtNextStart(const std::string& uninstaller, const std::string& location,
                           const std::vector<std::string>& dirs, UninstallReport& report) {
  SystemServices& system = GetBackend().System();
  std::vector<std::string> paths{uninstaller};
  for (const std::string& d : innermostFirst(dirs)) paths.push_back(d);
  bool all = true;
  for (const std::string& path : paths) all = system.DeleteAtNextStart(path) && all;
  if (!all) {
    report.failures.push_back(uninstaller +
                              " and its folder (the system does not take them to remove at its "
                              "next start)");
    return false;
  }
  return RemoveRest(location, {}, report);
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
    log("No uninstall entry names " + location + ": it was removed already");
  } else if (WriteUninstallEntry(location, 0, false, outermost(record.dirs))) {
    log("Listed " + location + " as incomplete (" + *key + ") until the rest is removed");
  } else {
    report.failures.push_back("the entry in the list of installed programs");
    return;
  }
  bool ours = !FileExists(path) || (record.uninstaller && SameContent(path, *record.uninstaller));
  if (!ours)
    report.notes.push_back(path + " was kept: it is not the uninstaller this installation wrote.");
  if (!ours || !SamePath(self, path)) {
    try {
      if (ours) DeleteFileName(path);
    } catch (const EInOutError& e) {
      report.failures.push_back(RemovalFailure(path, e.ErrorCode));
      return;
    }
    RemoveRest(location, record.dirs, report);
    return;
  }
  HandOff work{system.ProcessId(), path, *record.uninstaller, record.dirs};
  work.uninstaller.name = kUninstallerName;
  if (HandOver(work)) return;
  RemoveRestAtNextStart(path, location, record.dirs, report);
}

}  // namespace sd
