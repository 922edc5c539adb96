#include "setup/install/silent.h"

#include "platform/backend.h"
#include "platform/sysutils.h"
#include "setup/install/required_space.h"
#include "setup/install/silent_view.h"
#include "setup/process/exit_codes.h"

namespace sd {

int ExitCodeFor(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::Completed:
      return kExitOk;
    case RunOutcome::SpaceDeclined:
      return kExitNoSpace;
    case RunOutcome::DirectoryFailed:
      return kExitDirectory;
    case RunOutcome::FileFailed:
      return kExitFile;
    case RunOutcome::GroupFailed:
      return kExitGroup;
    case RunOutcome::ItemFailed:
      return kExitItem;
    case RunOutcome::RegistrationFailed:
      return kExitRegistration;
    case RunOutcome::NameRefused:
      return kExitUsage;
    case RunOutcome::QuestionNotShown:
      return kExitNoDisplay;
  }
  return kExitFile;
}

int RunSilentInstall(const InstallChoices& options) {
  TInstallState state;
  state.FullInstall = !options.minimum;
  state.SourceDir = ExtractFilePath(GetBackend().System().ExeName());
  state.RequiredKb = RequiredKbFrom(state.FullInstall, state.SourceDir);
  std::string dir = options.dir.value_or(kDefaultDirName);
  std::int64_t free = DiskFree(DriveNumberOf(dir));
  state.AvailableKb = KbFromFreeBytes(free);
  state.FreeKb = WholeKbFromFreeBytes(free);
  SilentRunView view;
  RunSettings settings{dir, options.group.value_or(kDefaultGroupName), state, true, {}};
  return ExitCodeFor(RunInstallation(settings, view));
}

}  // namespace sd
