#include "setup/uninstall/files.h"

#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/replacing_file.h"
#include "platform/sysutils.h"
#include "setup/process/log.h"
#include "setup/record/checks.h"
#include "setup/record/file_digest.h"

namespace sd {

std::string RemovalFailure(const std::string& path, int code) {
  SetupLog().Line("Not removed: " + path + ": " + SysErrorMessage(code));
  bool refused = code == kErrorIsLink || code == kErrorHasLinks || code == kErrorStillThere;
  return path + " (" + (refused ? SysErrorMessage(code) : "it cannot be deleted") + ")";
}

bool RemoveLeftTemporary(const std::string& path, UninstallReport& report) {
  std::string temp = TemporaryNameFor(path);
  try {
    // A folder of that name is none of a run's: it stays, and is named with what stays.
    NameKind kind = ExamineName(temp).kind;
    if (kind == NameKind::None || kind == NameKind::Directory) return true;
    DeleteFileName(temp);
    SetupLog().Line("Removed " + temp);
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
  auto keep = [&](const checksum::FileSum& file, const std::string& failure) {
    report.failures.push_back(failure);
    report.remaining.files.push_back(file);
  };
  // Every file that may go is hashed before any is removed: side by side, since the hash is
  // most of what a large game's uninstall does. Each is removed only while it matches.
  std::vector<const checksum::FileSum*> candidates;
  std::vector<std::string> paths;
  for (const checksum::FileSum& file : record.files) {
    std::string path = prefix + file.name;
    // The record's names were checked; the path they make is checked again.
    if (!IsPlainInside(path, location) || !SamePath(ExtractFilePath(path), prefix)) {
      report.failures.push_back(path + " (it is not in " + location + ")");
      continue;
    }
    // What a run stopped while writing it left; an installation's name, in the location. A
    // temporary name that is refused keeps the file recorded, to be looked at again.
    if (!RemoveLeftTemporary(path, report)) {
      report.remaining.files.push_back(file);
      continue;
    }
    NameInfo info;
    try {
      info = ExamineName(path);
    } catch (const EInOutError&) {
      keep(file, path + " (it cannot be read)");
      continue;
    }
    // Gone already: nothing to do, and nothing left to record.
    if (info.kind == NameKind::None || info.kind == NameKind::Directory) continue;
    // Not read through: what a link names, or a file's other names, is not the installation's.
    if (int refusal = LinkRefusal(info)) {
      keep(file, RemovalFailure(path, refusal));
      continue;
    }
    candidates.push_back(&file);
    paths.push_back(path);
  }
  std::vector<std::optional<checksum::FileSum>> sums = FileDigests(paths);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const checksum::FileSum& file = *candidates[i];
    const std::string& path = paths[i];
    const std::optional<checksum::FileSum>& now = sums[i];
    if (!now) {
      keep(file, path + " (it cannot be read)");
      continue;
    }
    if (now->size != file.size || now->sha256 != file.sha256) {
      SetupLog().Line("Kept " + path + ": changed since the installation");
      report.changed.push_back(path);
      continue;
    }
    // The installed content: made read-only since, it is still the installation's.
    try {
      DeleteFileName(path, true);
      SetupLog().Line("Removed " + path);
    } catch (const EInOutError& e) {
      keep(file, RemovalFailure(path, e.ErrorCode));
    }
  }
}

}  // namespace sd
