#include "setup/install/run.h"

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
#include "setup/install/expand.h"
#include "setup/install/files.h"
#include "setup/install/names.h"
#include "setup/process/log.h"
#include "setup/progman/start_menu.h"
#include "setup/record/record.h"
#include "setup/record/run_record.h"

namespace sd {

namespace {

using checksum::FileSum;
using checksum::SumList;

// A line for the log of the run (/LOG): each step, and why a failure happened.
void log(const std::string& text) {
  SetupLog().Line(text);
}

// Every failure of the run ends here: the files installed so far stay, nothing else is sent.
void failureExit(InstallRunHost& host, const char* text) {
  host.LeaveTopmost();
  host.Inform(text);
  host.SetCursor(crArrow);
}

// The names are checked before anything is made: one that cannot be used is told on the page,
// which stays open for another.
bool namesUsable(InstallRunHost& host) {
  std::string why = DirectoryProblem(host.DirName());
  std::string text;
  if (!why.empty()) {
    text = "The directory " + host.DirName() + " cannot be used: " + why + ".";
  } else if (why = GroupNameProblem(host.GroupName(), GetBackend().System().ProgramsFolder());
             !why.empty()) {
    text = "The group name \"" + host.GroupName() + "\" cannot be used: " + why + ".";
  }
  if (text.empty()) return true;
  host.LeaveTopmost();
  host.Inform(text);
  host.EnterTopmost();
  return false;
}

void directoryFailure(InstallRunHost& host) {
  host.LeaveTopmost();
  host.ShowMessage(kDirectoryError);
  host.SetCursor(crArrow);
}

// A drive that is not there cannot take the directory, whatever its free space would be.
bool driveThere(InstallRunHost& host) {
  std::string root = host.DirName().substr(0, 3);
  if (DirectoryExists(root)) return true;
  log("The drive " + root + " is not there");
  directoryFailure(host);
  return false;
}

bool spaceAccepted(InstallRunHost& host, const TInstallState& state) {
  log("Space: " + KbText(state.FreeKb) + " available, " + KbText(state.RequiredKb) + " required");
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

// The installation's location as its entry names it: no trailing backslash but for a root.
std::string locationOf(const std::string& dir) {
  std::string location = WithoutTrailingBackslash(dir);
  return location.size() == 2 && location[1] == ':' ? location + "\\" : location;
}

// With a record, the entry is written before any level is made, and the record once the last
// one is there.
RunOutcome targetDirectoryReady(InstallRunHost& host, RunRecord* record) {
  std::string dir = host.DirName();
  std::vector<std::string> missing;
  for (const std::string& level : DirectoryLevels(dir))
    if (!DirectoryExists(level)) missing.push_back(level);
  if (record && !record->Begin(missing)) {
    failureExit(host, kRegisterError);
    return RunOutcome::RegistrationFailed;
  }
  try {
    if (!missing.empty()) ForceDirectories(dir);
    if (DirectoryExists(dir)) {
      log((missing.empty() ? "Target directory " : "Made the target directory ") + dir);
      if (record && !record->DirectoryReady()) {
        record->Abandon();
        failureExit(host, kRegisterError);
        return RunOutcome::RegistrationFailed;
      }
      return RunOutcome::Completed;
    }
  } catch (const EInOutError&) {
  }
  log("The target directory " + dir + " cannot be made");
  if (record) record->Abandon();
  directoryFailure(host);
  return RunOutcome::DirectoryFailed;
}

std::string whyNotInstalled(std::int32_t result) {
  if (result == kErrorChecksum) return "its content is not what the checksum list gives";
  if (result == kNotInChecksumList) return "the checksum list does not name it";
  return lz::ErrorText(result);
}

// A file that cannot be opened, created or replaced ends the run like a failed expansion; so
// does one that a checksum list leaves out, before anything of it is written.
RunOutcome copyFiles(InstallRunHost& host, const TInstallState& state,
                     const std::optional<SumList>& sums, RunRecord* record,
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
      if (record) {
        FileSum sum = *expected;
        sum.name = file.installed;
        if (!record->AddFile(sum)) {
          failureExit(host, kRegisterError);
          return RunOutcome::RegistrationFailed;
        }
      }
      try {
        ExpandFile(source, dest, copyResult, expected);
      } catch (const std::exception& e) {
        copyResult = -1;
        why = e.what();
      }
    }
    if (copyResult < 0) {
      log("Not installed: " + source + ": " + (why.empty() ? whyNotInstalled(copyResult) : why));
      // Nothing of it was written; an earlier installation's copy keeps its entry.
      if (record) record->ForgetFile(file.installed);
      failureExit(host, kCopyError);
      return RunOutcome::FileFailed;
    }
    log("Installed " + source + " as " + dest + " (" + std::to_string(copyResult) + " bytes" +
        (expected ? ", checked" : "") + ")");
    host.SetProgress(host.Progress() + file.step);
    host.Repaint();
  }
  return RunOutcome::Completed;
}

RunOutcome registerItems(InstallRunHost& host, const TInstallState& state, RunRecord* record) {
  auto recorded = [&](bool written) {
    if (!written) failureExit(host, kRegisterError);
    return written;
  };
  if (record && !recorded(record->AddGroup(host.GroupName())))
    return RunOutcome::RegistrationFailed;
  std::string dir = host.DirName();
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  std::vector<TProgItem> items = InstallItems(state);
  std::unique_ptr<GroupMaker> menu =
      InstallRoute(host.ShowsNothing(), host.GroupName(), dir, items) == StartMenuRoute::Links
          ? MakeLinkGroupMaker()
          : MakeProgmanGroupMaker(host.Progman());
  if (!menu->MakeGroup(host.GroupName())) {
    failureExit(host, kGroupError);
    return RunOutcome::GroupFailed;
  }
  if (dir != host.DirName()) host.SetDirName(dir);
  for (const TProgItem& item : items) {
    if (record && !recorded(record->AddItem(item.Description)))
      return RunOutcome::RegistrationFailed;
    if (!menu->AddItem(dir, item)) {
      failureExit(host, kIconError);
      return RunOutcome::ItemFailed;
    }
  }
  return RunOutcome::Completed;
}

}  // namespace

RunOutcome RunInstallation(InstallRunHost& host, const TInstallState& state,
                           std::int32_t& copyResult) {
  log(std::string(state.FullInstall ? "Full" : "Minimum") + " install from " + state.SourceDir +
      " into " + host.DirName() + ", group \"" + host.GroupName() + "\"");
  if (!namesUsable(host)) return RunOutcome::NameRefused;
  if (!driveThere(host)) return RunOutcome::DirectoryFailed;
  if (!spaceAccepted(host, state)) return RunOutcome::SpaceDeclined;
  host.SetCursor(crHourGlass);
  std::optional<SumList> sums;
  if (!checksumsRead(host, state, sums)) return RunOutcome::FileFailed;
  // Only a verified medium makes its installation undoable; then the record is kept from
  // before the first change on.
  std::optional<RunRecord> record;
  if (sums) record.emplace(locationOf(host.DirName()));
  RunRecord* r = record ? &*record : nullptr;
  if (RunOutcome made = targetDirectoryReady(host, r); made != RunOutcome::Completed) return made;
  if (RunOutcome files = copyFiles(host, state, sums, r, copyResult);
      files != RunOutcome::Completed)
    return files;
  if (RunOutcome items = registerItems(host, state, r); items != RunOutcome::Completed)
    return items;
  if (record && !record->Complete()) {
    failureExit(host, kRegisterError);
    return RunOutcome::RegistrationFailed;
  }
  // No repaint after these: the page closes at once and the exit page tells of the success.
  host.SetCursor(crArrow);
  host.SetProgress(100);
  host.SetStatus(kCompleteStatus);
  host.Progman().CloseLink();
  log("Installation complete");
  return RunOutcome::Completed;
}

}  // namespace sd
