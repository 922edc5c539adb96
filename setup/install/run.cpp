#include "setup/install/run.h"

#include <exception>
#include <memory>
#include <optional>

#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/install/expand.h"
#include "setup/install/files.h"
#include "setup/install/names.h"
#include "setup/install/required_space.h"
#include "setup/install/source_medium.h"
#include "setup/process/log.h"
#include "setup/progman/commands.h"
#include "setup/progman/conversation.h"
#include "setup/progman/start_menu.h"
#include "setup/record/record.h"
#include "setup/record/run_record.h"
#include "setup/record/uninstall_entry.h"

namespace sd {

namespace {

using checksum::FileSum;
using checksum::SumList;

// Every failure of the run is told here, why first: the files installed so far stay, nothing
// else is sent, and the run returns.
void tellFailure(InstallRunView& view, const char* text,
                 InstallRunView::Notice notice = InstallRunView::Notice::Information) {
  SetupLog().Failure(text);
  view.Fail(text, notice);
  view.Busy(false);
}

// The names are checked before anything is made: one that cannot be used is told on the page,
// which stays open for another.
bool namesUsable(const RunSettings& settings, InstallRunView& view) {
  std::string text = DirectoryRefusal(settings.dir);
  if (text.empty()) {
    std::string why = GroupNameProblem(settings.group, GetBackend().System().ProgramsFolder());
    if (!why.empty())
      text = "The group name \"" + settings.group + "\" cannot be used: " + why + ".";
  }
  if (text.empty()) return true;
  SetupLog().Failure(text);
  view.Tell(text);
  return false;
}

void directoryFailure(InstallRunView& view) {
  tellFailure(view, kDirectoryError, InstallRunView::Notice::Plain);
}

// A drive that is not there cannot take the directory, whatever its free space would be.
bool driveThere(const RunSettings& settings, InstallRunView& view) {
  std::string root = settings.dir.substr(0, 3);
  if (DirectoryExists(root)) return true;
  SetupLog().Failure("The drive " + root + " is not there");
  directoryFailure(view);
  return false;
}

// Completed when the run may go on.
RunOutcome spaceAccepted(const RunSettings& settings, InstallRunView& view) {
  const TInstallState& state = settings.state;
  LogLine("Space: " + KbText(state.FreeKb) + " available, " + KbText(state.RequiredKb) +
          " required");
  if (state.AvailableKb >= state.RequiredKb) return RunOutcome::Completed;
  InstallRunView::Answer answer = view.Ask(kSpaceQuestion);
  if (answer == InstallRunView::Answer::NotShown) {
    SetupLog().QuestionNotShown(kSpaceQuestion);
    return RunOutcome::QuestionNotShown;
  }
  bool yes = answer == InstallRunView::Answer::Yes;
  LogLine(std::string(kSpaceQuestion) + (yes ? " Yes" : settings.silent ? " No (silent)" : " No"));
  if (yes) return RunOutcome::Completed;
  SetupLog().Failure("Not enough space: the installation did not start");
  return RunOutcome::SpaceDeclined;
}

// A medium with a checksum list: every file is checked against it, and the installation is
// recorded from before its first change on, so that it can be undone.
struct VerifiedMedium {
  SumList sums;
  RunRecord record;
};

// The medium's checksum list: nullopt in `sums` when the medium has none. False when it is
// there but cannot be read or is not a well-formed list.
bool checksumsRead(SourceMedium& medium, InstallRunView& view, std::optional<SumList>& sums) {
  std::string path = medium.SumListName();
  std::string error;
  sums = medium.ReadSumList(error);
  if (!sums && error.empty()) {
    LogLine("No checksum list on the medium: the files are installed unchecked");
    return true;
  }
  if (sums) {
    LogLine("Checksum list " + path + ": " + std::to_string(sums->Sums().size()) + " files");
    return true;
  }
  SetupLog().Failure("The checksum list " + path + " cannot be used: " + error);
  tellFailure(view, kCopyError);
  return false;
}

// With a record, the entry is written before any level is made, and the record once the last
// one is there. The levels it makes and those the directory dialog made for it are the
// installation's.
RunOutcome targetDirectoryReady(const RunSettings& settings, InstallRunView& view,
                                SourceMedium& medium, RunRecord* record) {
  const std::string& dir = settings.dir;
  std::vector<std::string> missing, owned;
  for (const std::string& level : DirectoryLevels(dir)) {
    bool there = DirectoryExists(level);
    if (!there) missing.push_back(level);
    if (!there || ContainsPath(settings.madeByDialog, level)) owned.push_back(level);
  }
  if (record && !record->Begin(owned)) {
    tellFailure(view, kRegisterError);
    return RunOutcome::RegistrationFailed;
  }
  try {
    if (!missing.empty()) ForceDirectories(dir);
    if (DirectoryExists(dir)) {
      LogLine((missing.empty() ? "Target directory " : "Made the target directory ") + dir);
      if (record && !record->WriteRecordAndUninstaller(medium.Program())) {
        record->Abandon();
        tellFailure(view, kRegisterError);
        return RunOutcome::RegistrationFailed;
      }
      return RunOutcome::Completed;
    }
  } catch (const EInOutError&) {
  }
  SetupLog().Failure("The target directory " + dir + " cannot be made");
  if (record) record->Abandon();
  directoryFailure(view);
  return RunOutcome::DirectoryFailed;
}

// A file that cannot be opened, created or replaced ends the run like a failed expansion; so
// does one that a checksum list leaves out, before anything of it is written.
RunOutcome copyFiles(const RunSettings& settings, InstallRunView& view, SourceMedium& medium,
                     VerifiedMedium* verified) {
  const TInstallState& state = settings.state;
  int percent = 0;
  for (const InstallFile& file : FileList(state.FullInstall)) {
    std::string source = SourcePath(state.SourceDir, file);
    std::string dest = DestPath(settings.dir, file);
    std::string status = StatusText(source);
    view.Step(status, percent);
    const FileSum* expected = verified ? verified->sums.Find(file.installed) : nullptr;
    Expanded expanded;
    if (verified && !expected) {
      expanded.why = "the checksum list does not name it";
    } else {
      if (verified) {
        FileSum sum = *expected;
        sum.name = file.installed;
        if (!verified->record.AddFile(sum)) {
          tellFailure(view, kRegisterError);
          return RunOutcome::RegistrationFailed;
        }
      }
      expanded = ExpandFile([&] { return medium.Open(file.source); }, dest, expected);
    }
    if (!expanded.Installed()) {
      SetupLog().Failure("Not installed: " + source + ": " + expanded.why);
      // Nothing of it was written; an earlier installation's copy keeps its entry.
      if (verified) verified->record.ForgetFile(file.installed);
      tellFailure(view, kCopyError);
      return RunOutcome::FileFailed;
    }
    LogLine("Installed " + source + " as " + dest + " (" + std::to_string(expanded.bytes) +
            " bytes" + (expected ? ", checked" : "") + ")");
    percent += file.step;
    view.Step(status, percent);
  }
  return RunOutcome::Completed;
}

RunOutcome registerItems(const RunSettings& settings, InstallRunView& view, RunRecord* record) {
  auto recorded = [&](bool written) {
    if (!written) tellFailure(view, kRegisterError);
    return written;
  };
  // Where the Programs folder is not known, the group's folder is taken to be there: never removed.
  std::string programs = GetBackend().System().ProgramsFolder();
  bool folderThere =
      programs.empty() || DirectoryExists(programs + "\\" + ProgmanFileName(settings.group));
  if (record && !recorded(record->AddGroup(settings.group, folderThere)))
    return RunOutcome::RegistrationFailed;
  std::string dir = WithTrailingBackslash(settings.dir);
  std::vector<TProgItem> items = InstallItems(settings.state);
  std::unique_ptr<GroupMaker> menu =
      InstallRoute(settings.silent, settings.group, dir, items) == StartMenuRoute::Links
          ? MakeLinkGroupMaker()
          : MakeProgmanGroupMaker(view.Progman());
  if (!menu->MakeGroup(settings.group)) {
    tellFailure(view, kGroupError);
    return RunOutcome::GroupFailed;
  }
  view.GroupMade(dir);
  std::vector<std::string> titles;
  for (const TProgItem& item : items) titles.push_back(item.Description);
  if (record && !recorded(record->AddItems(titles))) return RunOutcome::RegistrationFailed;
  if (!menu->AddItems(dir, items)) {
    tellFailure(view, kIconError);
    return RunOutcome::ItemFailed;
  }
  return RunOutcome::Completed;
}

}  // namespace

RunOutcome RunInstallation(const RunSettings& given, InstallRunView& view) {
  RunSettings settings = given;
  const TInstallState& state = settings.state;
  LogLine(std::string(state.FullInstall ? "Full" : "Minimum") + " install from " + state.SourceDir +
          " into " + settings.dir + ", group \"" + settings.group + "\"");
  if (!namesUsable(settings, view)) return RunOutcome::NameRefused;
  // Another spelling of an installation's folder (its short name, another case) is that
  // installation: the run updates its record and entry, under its own spelling.
  if (std::string location = WithoutTrailingBackslash(settings.dir),
      spelled = InstallationSpelling(location);
      !SamePath(spelled, location)) {
    LogLine(location + " is the folder of the installation in " + spelled +
            ": the run goes by that name");
    settings.dir = spelled;
  }
  if (!driveThere(settings, view)) return RunOutcome::DirectoryFailed;
  if (RunOutcome space = spaceAccepted(settings, view); space != RunOutcome::Completed)
    return space;
  view.Busy(true);
  std::unique_ptr<SourceMedium> medium = OpenSourceMedium(state.SourceDir);
  std::optional<SumList> sums;
  if (!checksumsRead(*medium, view, sums)) return RunOutcome::FileFailed;
  std::optional<VerifiedMedium> verified;
  if (sums)
    verified.emplace(
        VerifiedMedium{std::move(*sums), RunRecord(WithoutTrailingBackslash(settings.dir))});
  RunRecord* r = verified ? &verified->record : nullptr;
  if (RunOutcome made = targetDirectoryReady(settings, view, *medium, r);
      made != RunOutcome::Completed)
    return made;
  if (RunOutcome files = copyFiles(settings, view, *medium, verified ? &*verified : nullptr);
      files != RunOutcome::Completed)
    return files;
  if (RunOutcome items = registerItems(settings, view, r); items != RunOutcome::Completed)
    return items;
  if (r && !r->Complete()) {
    tellFailure(view, kRegisterError);
    return RunOutcome::RegistrationFailed;
  }
  view.Busy(false);
  view.Done(kCompleteStatus);
  view.Progman().Close();
  LogLine("Installation complete");
  return RunOutcome::Completed;
}

}  // namespace sd
