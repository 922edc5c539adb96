#include "setup/uninstall/files.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sysutils.h"
#include "setup/install/expand.h"
#include "setup/process/log.h"
#include "setup/record/checks.h"
#include "setup/record/file_digest.h"

namespace sd {

void RemoveRecordedFiles(const std::string& location, const InstallRecord& record,
                         UninstallReport& report) {
  std::string prefix = WithTrailingBackslash(location);
  for (const checksum::FileSum& file : record.files) {
    std::string path = prefix + file.name;
    // The record's names were checked; the path they make is checked again.
    if (!IsPlainInside(path, location) || !SamePath(ExtractFilePath(path), prefix)) {
      report.failures.push_back(path + " (it is not in " + location + ")");
      continue;
    }
    // What a run stopped while writing it left; an installation's name, in the location.
    if (std::string temp = TemporaryNameFor(path); FileExists(temp) && RemoveFile(temp))
      SetupLog().Line("Removed " + temp);
    // Gone already: nothing to do, and nothing left to record.
    if (!FileExists(path)) continue;
    std::optional<checksum::FileSum> now = FileDigest(path);
    if (!now) {
      report.failures.push_back(path + " (it cannot be read)");
      report.remaining.files.push_back(file);
      continue;
    }
    if (now->size != file.size || now->sha256 != file.sha256) {
      SetupLog().Line("Kept " + path + ": changed since the installation");
      report.changed.push_back(path);
      continue;
    }
    if (RemoveFile(path)) {
      SetupLog().Line("Removed " + path);
    } else {
      report.failures.push_back(path + " (it cannot be deleted)");
      report.remaining.files.push_back(file);
    }
  }
}

}  // namespace sd
