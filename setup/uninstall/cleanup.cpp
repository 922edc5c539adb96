#include "setup/uninstall/cleanup.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/install/expand.h"
#include "setup/process/exit_codes.h"
#include "setup/process/instance_lock.h"
#include "setup/process/log.h"
#include "setup/record/checks.h"
#include "setup/record/file_digest.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"

namespace sd {

namespace {

// The hand-off's format, read by the uninstaller's copy: literal, as the record's header is.
constexpr const char* kHandOffHeader = "Stardrift 3D cleanup 1";
constexpr std::size_t kMaxHandOffBytes = 16 * 1024;
// How long the uninstaller stays for its copy to take the hand-off: the copy checks that the
// uninstaller is still running.
constexpr int kHandOffWaitMs = 30000;
constexpr int kPollMs = 100;
// The system may hold a program's file a moment after the program has ended.
constexpr int kDeleteAttempts = 50;

struct HandOff {
  int parent = 0;
  std::string image;  // the uninstaller, which process `parent` runs
  checksum::FileSum uninstaller;
  std::vector<std::string> dirs;

  std::string Text() const {
    std::vector<std::string> lines{kHandOffHeader, "parent " + std::to_string(parent),
                                   "image " + image,
                                   "uninstaller " + checksum::FormatFileSum(uninstaller)};
    for (const std::string& d : dirs) lines.push_back("dir " + d);
    lines.push_back("end " + std::to_string(lines.size()));
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  // Only what Text writes, for this parent, with an uninstaller and directories that an
  // installation can have.
  static std::optional<HandOff> Parse(const std::string& text, int parent) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
      std::size_t end = text.find("\r\n", pos);
      if (end == std::string::npos) return std::nullopt;
      lines.push_back(text.substr(pos, end - pos));
      pos = end + 2;
    }
    if (lines.size() < 5 || lines[0] != kHandOffHeader ||
        lines[1] != "parent " + std::to_string(parent) || lines[2].rfind("image ", 0) != 0 ||
        lines[3].rfind("uninstaller ", 0) != 0 ||
        lines.back() != "end " + std::to_string(lines.size() - 1))
      return std::nullopt;
    HandOff h;
    h.parent = parent;
    h.image = lines[2].substr(6);
    std::string location = WithoutTrailingBackslash(ExtractFilePath(h.image));
    if (!IsPlainPath(h.image) || !SamePath(ExtractFileName(h.image), kUninstallerName) ||
        !IsPlainPath(location))
      return std::nullopt;
    auto sum = checksum::ParseFileSum(lines[3].substr(12), nullptr);
    if (!sum || !SamePath(sum->name, kUninstallerName)) return std::nullopt;
    h.uninstaller = *sum;
    std::vector<std::string> levels = DirectoryLevels(location);
    for (std::size_t n = 4; n + 1 < lines.size(); ++n) {
      if (lines[n].rfind("dir ", 0) != 0) return std::nullopt;
      std::string dir = lines[n].substr(4);
      if (!ContainsPath(levels, dir)) return std::nullopt;
      h.dirs.push_back(dir);
    }
    return h;
  }
};

std::string tempName(int process, const char* extension) {
  return "SD3D" + std::to_string(process) + extension;
}

bool sameContent(const std::string& path, const checksum::FileSum& expected) {
  auto now = FileDigest(path);
  return now && now->size == expected.size && now->sha256 == expected.sha256;
}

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

// After the uninstaller: the record, the directories (when empty), then the entry that tells
// of them. False, with `report` saying why, when the record or the entry stays.
bool removeRest(const std::string& location, const std::vector<std::string>& dirs,
                UninstallReport& report) {
  std::string record = RecordPath(location);
  if (FileExists(record) && !RemoveFile(record)) {
    report.failures.push_back(record + " (it cannot be deleted)");
    return false;
  }
  for (const std::string& d : innermostFirst(dirs)) RemoveEmptyDirectory(d);
  EntryRemoval entry = RemoveUninstallEntry(location);
  if (entry.result == EntryRemoval::Removed) log("Removed the uninstall entry " + entry.key);
  if (entry.result != EntryRemoval::Failed) return true;
  report.failures.push_back("the entry in the list of installed programs");
  return false;
}

// The uninstaller and the directories for the system to remove at its next start; then the
// record and the entry, which they no longer need. False when the system does not take them
// all: the record and the entry then stay, so the next uninstall finds what is left.
bool removeRestAtNextStart(const std::string& uninstaller, const std::string& location,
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
  return removeRest(location, {}, report);
}

// Writes the hand-off and starts the copy; true once the copy has taken the hand-off, or is
// running and may still take it. Both are given to the next start to remove before they are
// written: whatever stops this process or the copy, neither stays in the temporary folder.
bool handOver(const HandOff& work) {
  SystemServices& system = GetBackend().System();
  std::string temp = system.TempDirectory();
  if (temp.empty()) return false;
  std::string copy = temp + tempName(work.parent, ".EXE");
  std::string handOff = temp + tempName(work.parent, ".TXT");
  for (const std::string& path : {TemporaryNameFor(handOff), handOff, TemporaryNameFor(copy), copy})
    if (!system.DeleteAtNextStart(path)) return false;
  try {
    WriteFileReplacing(handOff, work.Text());
    CopyFileReplacing(work.image, copy);
  } catch (const EInOutError&) {
    RemoveFile(handOff);
    RemoveFile(copy);
    return false;
  }
  if (!system.StartProcess(copy, {"/cleanup=" + std::to_string(work.parent)})) {
    RemoveFile(handOff);
    RemoveFile(copy);
    return false;
  }
  // A copy that comes later than this finds the uninstaller gone, removes nothing and goes at
  // the next start.
  for (int waited = 0; waited < kHandOffWaitMs && FileExists(handOff); waited += kPollMs)
    IdleFor(kPollMs);
  return true;
}

}  // namespace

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
  bool ours = !FileExists(path) || (record.uninstaller && sameContent(path, *record.uninstaller));
  if (!ours)
    report.notes.push_back(path + " was kept: it is not the uninstaller this installation wrote.");
  if (!ours || !SamePath(self, path)) {
    if (ours && FileExists(path) && !RemoveFile(path)) {
      report.failures.push_back(path + " (it cannot be deleted)");
      return;
    }
    removeRest(location, record.dirs, report);
    return;
  }
  HandOff work{system.ProcessId(), path, *record.uninstaller, record.dirs};
  work.uninstaller.name = kUninstallerName;
  if (handOver(work)) return;
  removeRestAtNextStart(path, location, record.dirs, report);
}

int RunCleanup(int parent) {
  SystemServices& system = GetBackend().System();
  std::string self = system.ExeName();
  std::string temp = system.TempDirectory();
  // The copy itself goes at the next start: the uninstall had it removed then before it wrote
  // it. Only the copy an uninstall made acts, and only on what that uninstall handed it.
  if (temp.empty() || !SamePath(self, temp + tempName(parent, ".EXE"))) return kExitUsage;
  std::string handOffPath = temp + tempName(parent, ".TXT");
  std::optional<HandOff> work;
  try {
    if (FileExists(handOffPath))
      work = HandOff::Parse(ReadWholeFile(handOffPath, kMaxHandOffBytes), parent);
  } catch (const EInOutError&) {
  }
  if (!work) return kExitUsage;
  std::optional<std::string> running = system.ProcessImage(parent);
  if (!running || !SamePath(*running, work->image)) {
    // Handed the work by an uninstaller that is gone: nothing is sure.
    RemoveFile(handOffPath);
    return kExitUsage;
  }
  if (!RemoveFile(handOffPath)) return kExitUsage;

  bool ended = system.WaitForProcessExit(parent, -1);
  // A setup started meanwhile owns the directory now.
  if (ended && !system.AcquireSingleInstance(kInstanceLockName)) return kExitAlreadyRunning;
  std::string location = WithoutTrailingBackslash(ExtractFilePath(work->image));
  UninstallReport report;
  bool removed = !FileExists(work->image);
  if (!removed && sameContent(work->image, work->uninstaller)) {
    for (int i = 0; ended && i < kDeleteAttempts && !removed; ++i) {
      removed = RemoveFile(work->image) || !FileExists(work->image);
      if (!removed) IdleFor(kPollMs);
    }
    // Given up on: whatever holds it, the system removes it at its next start.
    if (!removed) removeRestAtNextStart(work->image, location, work->dirs, report);
  }
  if (removed) removeRest(location, work->dirs, report);
  return report.Complete() ? kExitOk : kExitNotAllRemoved;
}

}  // namespace sd
