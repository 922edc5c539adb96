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
#include "setup/install/side_by_side.h"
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

// One file of the run: where it comes from and goes to, and what the checksum list gives it
// (nullptr without a list, or when the list does not name it).
struct FileJob {
  const InstallFile* file;
  std::string source;
  std::string dest;
  const FileSum* expected;
};

std::vector<FileJob> fileJobs(const RunSettings& settings, const VerifiedMedium* verified) {
  std::vector<FileJob> jobs;
  for (const InstallFile& file : FileList(settings.state.FullInstall))
    jobs.push_back({&file, SourcePath(settings.state.SourceDir, file), DestPath(settings.dir, file),
                    verified ? verified->sums.Find(file.installed) : nullptr});
  return jobs;
}

// The files the record lists before the first is written, under their installed names.
std::vector<FileSum> listedFiles(const std::vector<FileJob>& jobs) {
  std::vector<FileSum> files;
  for (const FileJob& job : jobs)
    if (job.expected) {
      files.push_back(*job.expected);
      files.back().name = job.file->installed;
    }
  return files;
}

// A file that a checksum list leaves out is refused before anything of it is written.
Expanded expandJob(const FileJob& job, SourceMedium& medium, bool verified) {
  if (verified && !job.expected) return {0, "the checksum list does not name it"};
  return ExpandFile([&] { return medium.Open(job.file->source); }, job.dest, job.expected);
}

// With a record, the entry is written before any level is made, and the record, listing the
// files, once the last one is there. The levels it makes and those the directory dialog made
// for it are the installation's.
RunOutcome targetDirectoryReady(const RunSettings& settings, InstallRunView& view,
                                SourceMedium& medium, RunRecord* record,
                                const std::vector<FileSum>& listed) {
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
      if (record && !record->WriteRecordAndUninstaller(medium.Program(), listed)) {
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

// The pages expand the files one after the other between the steps they show, and stop at the
// first that fails, so that the files after it are not touched. A silent run, which shows
// nothing, expands them side by side first, and stops beginning new ones at a failure; the
// steps and the log then follow the table's order all the same. A file that cannot be opened,
// created or replaced ends the run like a failed expansion; the files not installed leave the
// record again, in one write.
RunOutcome copyFiles(const RunSettings& settings, InstallRunView& view, SourceMedium& medium,
                     const std::vector<FileJob>& jobs, VerifiedMedium* verified) {
  std::vector<std::optional<Expanded>> ahead;
  if (settings.silent) {
    std::vector<std::uint64_t> sizes;
    for (const FileJob& job : jobs) sizes.push_back(job.expected ? job.expected->size : 0);
    ahead = ExpandSideBySide(sizes, [&](int i) {
      return expandJob(jobs[static_cast<std::size_t>(i)], medium, verified != nullptr);
    });
  }
  int percent = 0;
  bool failed = false;
  std::vector<std::string> notInstalled, failures;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const FileJob& job = jobs[i];
    std::string status = StatusText(job.source);
    if (!failed) view.Step(status, percent);
    std::optional<Expanded> expanded =
        settings.silent ? ahead[i]
        : failed        ? std::nullopt
                        : std::optional<Expanded>(expandJob(job, medium, verified != nullptr));
    if (!expanded || !expanded->Installed()) {
      // Nothing of it was written; an earlier installation's copy keeps its entry.
      notInstalled.push_back(job.file->installed);
      if (expanded) failures.push_back("Not installed: " + job.source + ": " + expanded->why);
      failed = failed || expanded;
      continue;
    }
    LogLine("Installed " + job.source + " as " + job.dest + " (" + std::to_string(expanded->bytes) +
            " bytes" + (job.expected ? ", checked" : "") + ")");
    if (failed) continue;
    percent += job.file->step;
    view.Step(status, percent);
  }
  if (!failed) return RunOutcome::Completed;
  for (const std::string& failure : failures) SetupLog().Failure(failure);
  if (verified) verified->record.ForgetFiles(notInstalled);
  tellFailure(view, kCopyError);
  return RunOutcome::FileFailed;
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
  std::vector<FileJob> jobs = fileJobs(settings, verified ? &*verified : nullptr);
  if (RunOutcome made = targetDirectoryReady(settings, view, *medium, r, listedFiles(jobs));
      made != RunOutcome::Completed)
    return made;
  if (RunOutcome files = copyFiles(settings, view, *medium, jobs, verified ? &*verified : nullptr);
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
