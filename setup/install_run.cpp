#include "setup/install_run.h"

#include <exception>
#include <optional>

#include "platform/controls.h"
#include "platform/forms.h"
#include "setup/install_files.h"
#include "setup/pageresult.h"
#include "setup/progman_commands.h"

namespace sd {

namespace {

// Every failure of the run ends here: the files installed so far stay, nothing else is sent.
void failureExit(InstallRunHost& host, const char* text) {
  host.LeaveTopmost();
  host.Inform(text);
  host.SetCursor(crArrow);
  host.SetResult(PageResult::Cancel);
}

bool spaceAccepted(InstallRunHost& host, const TInstallState& state) {
  if (state.AvailableKb >= state.RequiredKb) return true;
  host.LeaveTopmost();
  if (host.Confirm(kSpaceQuestion) == mrNo) return false;
  host.EnterTopmost();
  return true;
}

bool targetDirectoryReady(InstallRunHost& host) {
  std::string dir = host.DirName();
  try {
    if (!host.DirectoryExists(dir)) host.ForceDirectories(dir);
    if (host.DirectoryExists(dir)) return true;
  } catch (const std::exception&) {
  }
  host.LeaveTopmost();
  host.ShowMessage(kDirectoryError);
  host.SetCursor(crArrow);
  host.SetResult(PageResult::Cancel);
  return false;
}

// A file that cannot be opened, created or replaced ends the run like a failed expansion.
bool copyFiles(InstallRunHost& host, const TInstallState& state, std::int32_t& copyResult) {
  host.SetProgress(0);
  for (const InstallFile& file : FileList(state.FullInstall)) {
    std::string source = SourcePath(state.SourceDir, file);
    host.SetStatus(StatusText(source));
    host.Repaint();
    try {
      copyResult = host.ExpandFile(source, DestPath(host.DirName(), file));
    } catch (const std::exception&) {
      copyResult = -1;
    }
    if (copyResult < 0) {
      failureExit(host, kCopyError);
      return false;
    }
    host.SetProgress(host.Progress() + file.step);
    host.Repaint();
  }
  return true;
}

bool execute(InstallRunHost& host, const std::optional<std::string>& command) {
  return command && host.Execute(*command);
}

bool registerItems(InstallRunHost& host, const TInstallState& state) {
  // The group command goes twice: the second makes sure the group is the current one.
  for (int i = 0; i < 2; ++i) {
    host.OpenLink();
    if (!execute(host, GroupCommand(host.GroupName()))) {
      failureExit(host, kGroupError);
      return false;
    }
  }
  std::string dir = host.DirName();
  if (dir.empty() || dir.back() != '\\') {
    dir += '\\';
    host.SetDirName(dir);
  }
  if (!execute(host, ItemCommand(dir, state.ProgramItem)) ||
      (state.FullInstall && !execute(host, ItemCommand(dir, state.HelpItem)))) {
    failureExit(host, kIconError);
    return false;
  }
  return true;
}

}  // namespace

void RunInstallation(InstallRunHost& host, const TInstallState& state, std::int32_t& copyResult) {
  if (!spaceAccepted(host, state)) return;
  host.SetCursor(crHourGlass);
  if (!targetDirectoryReady(host)) return;
  if (!copyFiles(host, state, copyResult)) return;
  if (!registerItems(host, state)) return;
  // No repaint after these: the page closes at once and the exit page tells of the success.
  host.SetCursor(crArrow);
  host.SetProgress(100);
  host.SetStatus(kCompleteStatus);
  host.CloseLink();
  host.SetResult(PageResult::Next);
}

}  // namespace sd
