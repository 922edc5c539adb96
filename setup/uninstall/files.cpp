#include "setup/uninstall/files.h"

#include <vector>

#include "checksum/sha256.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/replacing_file.h"
#include "platform/sysutils.h"
#include "setup/process/log.h"
#include "setup/record/checks.h"
#include "setup/record/file_digest.h"

namespace sd {

namespace {

// What became of one recorded file, worked out side by side with the others and told (logged,
// reported) afterwards in the record's order, since only one thread may write the log.
struct Outcome {
  enum class Result {
    TemporaryRefused,  // what a stopped run left under its temporary name stays
    Gone,              // nothing, or a directory, under the name: nothing left to record
    Refused,           // a link, or a file of several names: not read through
    Unreadable,
    Changed,
    Removed,
    NotRemoved,
  };
  Result result = Result::Gone;
  bool temporaryRemoved = false;
  int code = 0;  // the refusal or the system's error
};

// What a stopped run left under the file's temporary name, removed: true when there was one.
// A folder of that name is none of a run's: it stays, and is named with what stays. Raises
// EInOutError when it is refused or stays.
bool removeTemporary(const std::string& temp) {
  NameKind kind = ExamineName(temp).kind;
  if (kind == NameKind::None || kind == NameKind::Directory) return false;
  DeleteFileName(temp);
  return true;
}

// The file at `path`, removed while its content is the recorded one: looked at without
// following it, hashed, and deleted by its name, which the delete checks again.
Outcome removeIfInstalled(const std::string& path, const checksum::FileSum& file) {
  Outcome o;
  using Result = Outcome::Result;
  try {
    o.temporaryRemoved = removeTemporary(TemporaryNameFor(path));
  } catch (const EInOutError& e) {
    return {Result::TemporaryRefused, false, e.ErrorCode};
  }
  auto failed = [&](Result result, int code) {
    o.result = result;
    o.code = code;
    return o;
  };
  NameInfo info;
  try {
    info = ExamineName(path);
  } catch (const EInOutError& e) {
    return failed(Result::Unreadable, e.ErrorCode);
  }
  if (info.kind == NameKind::None || info.kind == NameKind::Directory) return o;
  // Not read through: what a link names, or a file's other names, is not the installation's.
  if (int refusal = LinkRefusal(info)) return failed(Result::Refused, refusal);
  checksum::FileSum now;
  try {
    now = DigestOf(path);
  } catch (const EInOutError& e) {
    return failed(Result::Unreadable, e.ErrorCode);
  }
  if (now.size != file.size || now.sha256 != file.sha256) return failed(Result::Changed, 0);
  // The installed content: made read-only since, it is still the installation's.
  try {
    DeleteFileName(path, true);
  } catch (const EInOutError& e) {
    return failed(Result::NotRemoved, e.ErrorCode);
  }
  return failed(Result::Removed, 0);
}

}  // namespace

std::string RemovalFailure(const std::string& path, int code, const char* otherwise) {
  SetupLog().Line("Not removed: " + path + ": " + SysErrorMessage(code));
  bool refused = code == kErrorIsLink || code == kErrorHasLinks || code == kErrorStillThere;
  // A program holds it open: the user can close that and run the uninstall again.
  const char* why = code == kErrorSharingViolation ? "it is in use" : otherwise;
  return path + " (" + (refused ? SysErrorMessage(code) : why) + ")";
}

bool RemoveLeftTemporary(const std::string& path, UninstallReport& report) {
  std::string temp = TemporaryNameFor(path);
  try {
    if (removeTemporary(temp)) SetupLog().Line("Removed " + temp);
    return true;
  } catch (const EInOutError& e) {
    report.failures.push_back(RemovalFailure(temp, e.ErrorCode));
    return false;
  }
}

bool RemoveMadeDirectory(const std::string& dir, UninstallReport& report) {
  try {
    if (ExamineName(dir).kind == NameKind::None) return true;
    DeleteEmptyDirectory(dir);
    SetupLog().Line("Removed the folder " + dir);
    return true;
  } catch (const EInOutError& e) {
    if (e.ErrorCode == kErrorDirNotEmpty) return true;
    report.failures.push_back(RemovalFailure(dir, e.ErrorCode));
    return false;
  }
}

void RemoveRecordedFiles(const std::string& location, const InstallRecord& record,
                         UninstallReport& report) {
  std::string prefix = WithTrailingBackslash(location);
  std::vector<const checksum::FileSum*> files;
  std::vector<std::string> paths;
  for (const checksum::FileSum& file : record.files) {
    std::string path = prefix + file.name;
    // The record's names were checked; the path they make is checked again.
    if (!IsPlainInside(path, location) || !SamePath(ExtractFilePath(path), prefix)) {
      report.failures.push_back(path + " (it is not in " + location + ")");
      continue;
    }
    files.push_back(&file);
    paths.push_back(path);
  }
  // Side by side, since hashing is most of what a large game's uninstall does; each file goes
  // only once its own content is found to be the recorded one. The engine is chosen here,
  // before the threads, so that they only read the choice.
  checksum::CurrentSha256Engine();
  std::vector<Outcome> outcomes(files.size());
  GetBackend().System().RunSideBySide(static_cast<int>(files.size()), [&](int i) {
    outcomes[i] = removeIfInstalled(paths[i], *files[i]);
  });
  for (std::size_t i = 0; i < files.size(); ++i) {
    const checksum::FileSum& file = *files[i];
    const std::string& path = paths[i];
    const Outcome& o = outcomes[i];
    if (o.temporaryRemoved) SetupLog().Line("Removed " + TemporaryNameFor(path));
    auto keep = [&](const std::string& failure) {
      report.failures.push_back(failure);
      report.remaining.files.push_back(file);
    };
    switch (o.result) {
      case Outcome::Result::TemporaryRefused:
        // A temporary name that is refused keeps the file recorded, to be looked at again.
        keep(RemovalFailure(TemporaryNameFor(path), o.code));
        break;
      case Outcome::Result::Gone:
        break;
      case Outcome::Result::Refused:
      case Outcome::Result::NotRemoved:
        keep(RemovalFailure(path, o.code));
        break;
      case Outcome::Result::Unreadable:
        keep(RemovalFailure(path, o.code, "it cannot be read"));
        break;
      case Outcome::Result::Changed:
        SetupLog().Line("Kept " + path + ": changed since the installation");
        report.changed.push_back(path);
        break;
      case Outcome::Result::Removed:
        SetupLog().Line("Removed " + path);
        break;
    }
  }
}

}  // namespace sd
