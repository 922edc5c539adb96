#include "setup/record/run_record.h"

#include <exception>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/replacing_file.h"
#include "platform/sysutils.h"
#include "setup/process/log.h"
#include "setup/record/checks.h"
#include "setup/record/uninstall_entry.h"

namespace sd {

namespace {

// The running installer's program, as the uninstaller. Throws when it cannot be made.
void copyInstaller(const std::vector<std::uint8_t>& program, const std::string& to) {
  // Run from that very copy: it is in place already, and a running program cannot be replaced.
  if (SameFile(GetBackend().System().ExeName(), to)) return;
  ReplacingFile out(to);
  out.Write(program.data(), static_cast<std::int32_t>(program.size()));
  out.Commit(Durability::Flushed);
}

// Whether another listed installation's record says it made that group's folder.
bool madeByAnotherInstallation(const std::string& group, const std::string& location) {
  for (const std::string& other : ListedLocations()) {
    if (SameFile(other, location) || !IsPlainPath(other)) continue;
    RecordRead read = ReadRecord(other);
    if (!read.record) continue;
    for (const RecordGroup& g : read.record->groups)
      if (SamePath(g.name, group) && g.folder == GroupFolder::Made) return true;
  }
  return false;
}

}  // namespace

RunRecord::RunRecord(std::string location) : location_(std::move(location)) {}

bool RunRecord::Begin(const std::vector<std::string>& owned) {
  bool recorded = FileExists(RecordPath(location_));
  // A refused earlier record is replaced by this run's: what it listed cannot be trusted.
  if (recorded) {
    RecordRead read = ReadRecord(location_);
    if (read.record)
      earlier_ = *read.record;
    else
      LogLine("The earlier record is not used: " + read.error);
  }
  // A run stopped between making a directory and recording it told of it in its entry only.
  std::vector<std::string> adopted =
      recorded ? std::vector<std::string>{} : EntryCreatedDirectories(location_);
  for (const std::string& level : DirectoryLevels(location_))
    if (ContainsPath(owned, level) || ContainsPath(adopted, level)) run_.dirs.push_back(level);
  std::string outermost = run_.dirs.empty() ? "" : run_.dirs.front();
  auto key = WriteUninstallEntry(location_, 0, EntryState::Incomplete, outermost);
  if (!key) {
    SetupLog().Failure("The entry in the list of installed programs cannot be written");
    return false;
  }
  LogLine("Registered the uninstall entry " + *key + " as incomplete");
  return true;
}

bool RunRecord::WriteRecordAndUninstaller(const std::optional<std::vector<std::uint8_t>>& program,
                                          const std::vector<checksum::FileSum>& files) {
  run_.files = files;
  // The uninstaller is a copy of this very program, recorded before it is made.
  run_.uninstaller.reset();
  if (program) {
    checksum::Sha256 hash;
    hash.Update(program->data(), program->size());
    run_.uninstaller = checksum::FileSum{"", program->size(), hash.Finish()};
  }
  if (!run_.uninstaller) {
    SetupLog().Failure("The installer " + GetBackend().System().ExeName() +
                       " cannot be read for its uninstaller's copy");
    return false;
  }
  if (!write()) return false;
  LogLine("Recorded the installation in " + RecordPath(location_));
  std::string uninstaller = UninstallerPath(location_);
  try {
    copyInstaller(*program, uninstaller);
  } catch (const std::exception& e) {
    SetupLog().Failure("The uninstaller " + uninstaller + " cannot be written: " + e.what());
    return false;
  }
  LogLine("Copied the installer to " + uninstaller);
  return true;
}

bool RunRecord::ForgetFiles(const std::vector<std::string>& names) {
  std::size_t before = run_.files.size();
  std::erase_if(run_.files,
                [&](const checksum::FileSum& f) { return ContainsPath(names, f.name); });
  return run_.files.size() == before || write();
}

bool RunRecord::AddGroup(const std::string& name, bool folderThere) {
  bool made = !folderThere || madeByAnotherInstallation(name, location_);
  run_.groups.push_back({name, {}, made ? GroupFolder::Made : GroupFolder::Existed});
  return write();
}

bool RunRecord::AddItems(const std::vector<std::string>& titles) {
  std::vector<std::string>& items = run_.groups.back().items;
  items.insert(items.end(), titles.begin(), titles.end());
  return write();
}

bool RunRecord::Complete() {
  InstallRecord record = MergeRecords(earlier_, run_);
  std::uint64_t bytes =
      record.Text(location_).size() + (run_.uninstaller ? run_.uninstaller->size : 0);
  for (const checksum::FileSum& f : record.files) bytes += f.size;
  auto key = WriteUninstallEntry(location_, bytes, EntryState::Complete,
                                 run_.dirs.empty() ? "" : run_.dirs.front());
  if (!key) {
    SetupLog().Failure("The entry in the list of installed programs cannot be written");
    return false;
  }
  LogLine("Registered the uninstall entry " + *key);
  return true;
}

void RunRecord::Abandon() {
  if (recordWritten_ || !earlier_.Empty()) return;
  for (const std::string& level : run_.dirs)
    if (DirectoryExists(level)) return;
  RemoveUninstallEntry(location_);
}

bool RunRecord::write() {
  try {
    WriteRecord(location_, MergeRecords(earlier_, run_));
    recordWritten_ = true;
    return true;
  } catch (const EInOutError& e) {
    SetupLog().Failure("The installation record " + RecordPath(location_) +
                       " cannot be written: " + e.what());
    return false;
  }
}

}  // namespace sd
