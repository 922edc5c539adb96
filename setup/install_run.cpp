#include "setup/install_run.h"

#include <exception>
#include <memory>
#include <optional>

#include "lz/lz.h"
#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/ddeman.h"
#include "platform/dirdialog.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/install_expand.h"
#include "setup/install_files.h"
#include "setup/install_record.h"
#include "setup/pageresult.h"
#include "setup/run_log.h"
#include "setup/start_menu.h"
#include "setup/uninstall_entry.h"

namespace sd {

namespace {

using checksum::FileSum;
using checksum::SumList;

// A line for the log of the run (/LOG): each step, and why a failure happened.
void log(const std::string& text) {
  SetupLog().Line(text);
}

// The running installer's copy, as the uninstaller; its size. Throws when it cannot be made.
std::uint64_t copyInstaller(const std::string& to) {
  std::string self = GetBackend().ExeName();
  // Run from that very copy: it is in place already, and a running program cannot be replaced.
  if (SamePath(self, to)) return 0;
  return static_cast<std::uint64_t>(CopyFileReplacing(self, to));
}

// Every failure of the run ends here: the files installed so far stay, nothing else is sent.
void failureExit(InstallRunHost& host, const char* text) {
  host.LeaveTopmost();
  host.Inform(text);
  host.SetCursor(crArrow);
  host.SetResult(PageResult::Cancel);
}

bool spaceAccepted(InstallRunHost& host, const TInstallState& state) {
  log("Space: " + KbText(state.AvailableKb) + " available, " + KbText(state.RequiredKb) +
      " required");
  if (state.AvailableKb >= state.RequiredKb) return true;
  host.LeaveTopmost();
  if (host.Confirm(kSpaceQuestion) == mrNo) {
    log("Not enough space: the installation did not start");
    return false;
  }
  host.EnterTopmost();
  return true;
}

// The medium's checksum list: nullopt in `sums` when the medium has none. False when it is
// there but cannot be read or is not a well-formed list.
bool checksumsRead(InstallRunHost& host, const TInstallState& state, std::optional<SumList>& sums) {
  std::string path = state.SourceDir + checksum::kSumListName;
  if (!FileExists(path)) {
    log("No checksum list on the medium: the files are installed unchecked");
    return true;
  }
  std::string error;
  try {
    sums = SumList::Parse(ReadWholeFile(path, checksum::kMaxSumListBytes + 1), &error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (sums) {
    log("Checksum list " + path + ": " + std::to_string(sums->Sums().size()) + " files");
    return true;
  }
  log("The checksum list " + path + " cannot be used: " + error);
  failureExit(host, kCopyError);
  return false;
}

// `made` gets the levels of the directory that the run created.
bool targetDirectoryReady(InstallRunHost& host, std::vector<std::string>& made) {
  std::string dir = host.DirName();
  try {
    if (!DirectoryExists(dir)) {
      for (const std::string& level : DirectoryLevels(dir))
        if (!DirectoryExists(level)) made.push_back(level);
      ForceDirectories(dir);
    }
    if (DirectoryExists(dir)) {
      log((made.empty() ? "Target directory " : "Made the target directory ") + dir);
      return true;
    }
  } catch (const std::exception&) {
  }
  log("The target directory " + dir + " cannot be made");
  host.LeaveTopmost();
  host.ShowMessage(kDirectoryError);
  host.SetCursor(crArrow);
  host.SetResult(PageResult::Cancel);
  return false;
}

std::string whyNotInstalled(std::int32_t result) {
  if (result == kErrorChecksum) return "its content is not what the checksum list gives";
  if (result == kNotInChecksumList) return "the checksum list does not name it";
  return lz::ErrorText(result);
}

// A file that cannot be opened, created or replaced ends the run like a failed expansion; so
// does one that a checksum list leaves out, before anything of it is written.
bool copyFiles(InstallRunHost& host, const TInstallState& state, const std::optional<SumList>& sums,
               std::int32_t& copyResult) {
  host.SetProgress(0);
  for (const InstallFile& file : FileList(state.FullInstall)) {
    std::string source = SourcePath(state.SourceDir, file);
    std::string dest = DestPath(host.DirName(), file);
    host.SetStatus(StatusText(source));
    host.Repaint();
    const FileSum* expected = sums ? sums->Find(file.installed) : nullptr;
    std::string why;
    if (sums && !expected) {
      copyResult = kNotInChecksumList;
    } else {
      try {
        ExpandFile(source, dest, copyResult, expected);
      } catch (const std::exception& e) {
        copyResult = -1;
        why = e.what();
      }
    }
    if (copyResult < 0) {
      log("Not installed: " + source + ": " + (why.empty() ? whyNotInstalled(copyResult) : why));
      failureExit(host, kCopyError);
      return false;
    }
    log("Installed " + source + " as " + dest + " (" + std::to_string(copyResult) + " bytes" +
        (expected ? ", checked" : "") + ")");
    host.SetProgress(host.Progress() + file.step);
    host.Repaint();
  }
  return true;
}

RunOutcome registerItems(InstallRunHost& host, const TInstallState& state) {
  std::string dir = host.DirName();
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  std::unique_ptr<GroupMaker> menu =
      InstallRoute(host.ShowsNothing(), host.GroupName(), dir, state) == StartMenuRoute::Links
          ? MakeLinkGroupMaker()
          : MakeProgmanGroupMaker(host.Progman());
  if (!menu->MakeGroup(host.GroupName())) {
    failureExit(host, kGroupError);
    return RunOutcome::GroupFailed;
  }
  if (dir != host.DirName()) host.SetDirName(dir);
  if (!menu->AddItem(dir, state.ProgramItem) ||
      (state.FullInstall && !menu->AddItem(dir, state.HelpItem))) {
    failureExit(host, kIconError);
    return RunOutcome::ItemFailed;
  }
  return RunOutcome::Completed;
}

// The record of what this run wrote, merged with what an earlier installation there recorded.
InstallRecord runRecord(InstallRunHost& host, const TInstallState& state, const SumList& sums,
                        const std::vector<std::string>& made, const std::string& recordPath) {
  InstallRecord record;
  for (const InstallFile& file : FileList(state.FullInstall)) {
    FileSum sum = *sums.Find(file.installed);
    sum.name = file.installed;
    record.files.push_back(sum);
  }
  record.dirs = made;
  RecordGroup group{host.GroupName(), {state.ProgramItem.Description}};
  if (state.FullInstall) group.items.push_back(state.HelpItem.Description);
  record.groups.push_back(group);
  if (!FileExists(recordPath)) return record;
  try {
    // A damaged earlier record is replaced by this run's: what it listed cannot be trusted.
    if (auto earlier =
            InstallRecord::Parse(ReadWholeFile(recordPath, kMaxRecordBytes + 1), nullptr))
      return MergeRecords(*earlier, record);
  } catch (const std::exception&) {
  }
  return record;
}

// The record first (the uninstaller works from it), then the uninstaller, then the entry that
// offers it: each step is complete before the next, so nothing is offered that cannot run.
bool registerUninstall(InstallRunHost& host, const TInstallState& state, const SumList& sums,
                       const std::vector<std::string>& made) {
  std::string location = WithoutTrailingBackslash(host.DirName());
  std::string prefix = !location.empty() && location.back() == '\\' ? location : location + "\\";
  InstallRecord record = runRecord(host, state, sums, made, prefix + kRecordName);
  std::uint64_t bytes = 0;
  std::string step = "The installation record " + prefix + kRecordName;
  try {
    std::string text = record.Text();
    WriteFileReplacing(prefix + kRecordName, text);
    log("Recorded the installation in " + prefix + kRecordName);
    step = "The uninstaller " + prefix + kUninstallerName;
    bytes += text.size() + copyInstaller(prefix + kUninstallerName);
    log("Copied the installer to " + prefix + kUninstallerName);
    for (const FileSum& f : record.files) bytes += f.size;
    step = "The entry in the list of installed programs";
    if (GetBackend().WriteRegistryValues(kUninstallKey, UninstallEntryValues(location, bytes))) {
      log("Registered the uninstall entry " + std::string(kUninstallKey));
      return true;
    }
    log(step + " cannot be written");
  } catch (const std::exception& e) {
    log(step + " cannot be written: " + e.what());
  }
  failureExit(host, kRegisterError);
  return false;
}

}  // namespace

RunOutcome RunInstallation(InstallRunHost& host, const TInstallState& state,
                           std::int32_t& copyResult) {
  log(std::string(state.FullInstall ? "Full" : "Minimum") + " install from " + state.SourceDir +
      " into " + host.DirName() + ", group \"" + host.GroupName() + "\"");
  if (!spaceAccepted(host, state)) return RunOutcome::SpaceDeclined;
  host.SetCursor(crHourGlass);
  std::optional<SumList> sums;
  if (!checksumsRead(host, state, sums)) return RunOutcome::FileFailed;
  std::vector<std::string> made;
  if (!targetDirectoryReady(host, made)) return RunOutcome::DirectoryFailed;
  if (!copyFiles(host, state, sums, copyResult)) return RunOutcome::FileFailed;
  if (RunOutcome items = registerItems(host, state); items != RunOutcome::Completed) return items;
  if (sums && !registerUninstall(host, state, *sums, made)) return RunOutcome::RegistrationFailed;
  // No repaint after these: the page closes at once and the exit page tells of the success.
  host.SetCursor(crArrow);
  host.SetProgress(100);
  host.SetStatus(kCompleteStatus);
  host.Progman().CloseLink();
  host.SetResult(PageResult::Next);
  log("Installation complete");
  return RunOutcome::Completed;
}

}  // namespace sd
