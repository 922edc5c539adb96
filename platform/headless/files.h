#pragma once
// The test desktop's files: real host files, reached through its drive map.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/headless/drives.h"
#include "platform/headless/power_line.h"

namespace sd::headless {

class HostFiles : public FileSystem {
 public:
  HostFiles(const DriveMap& drives, PowerLine& power) : drives_(drives), power_(power) {}
  // Every call draws on the power line; with the power off it does nothing and fails.
  PowerLine& Power() { return power_; }

  // Deletes of this name, and of the names directly in it, report success and leave them, as
  // under Wine on a read-only mount or in a folder made immutable (chattr +i); "" for none.
  void SetDeletesThatLie(const std::string& path) { lying_ = path; }
  // The file under this name is held open by another program with no sharing, as a running
  // game holds its own: opening it in any mode, renaming it and removing it are a sharing
  // violation; looking at it is not. "" for none.
  void SetHeld(const std::string& path) { held_ = path; }
  // The files moved into place while holding data written and never flushed, in order.
  const std::vector<std::string>& UnflushedRenames() const { return unflushedRenames_; }
  void NoteUnflushedRename(const std::string& to) { unflushedRenames_.push_back(to); }

  // The loss of power as a journalling file system has it: every change of names (a file made,
  // moved, removed) done before the cut stays, in order; what was written into a file since it
  // was last flushed may be on the disk whole, or lost, or torn (its first half kept). A test
  // applies one of these once the power is off, to every file holding such data, under the name
  // it has by then; it returns those names.
  // With `only` (a host path), that file alone loses or tears its data; the others keep theirs.
  enum class Unflushed { Kept, Lost, Torn };
  std::vector<std::string> LosePower(Unflushed what, const std::string& only = "");
  // The host paths of the files holding data written and not flushed, in order of name.
  std::vector<std::string> UnflushedFiles() const;
  // Everything written so far is on the disk, as the system writes back within seconds: what a
  // run that ended a while before the cut wrote is kept whole.
  void WriteBack() { unflushed_.clear(); }
  // Bookkeeping of HostFile: data written to the host file at `hostPath` since its first
  // `flushedBytes`, or all of it flushed.
  void NoteWritten(const std::string& hostPath, std::uint64_t flushedBytes) {
    unflushed_.emplace(hostPath, flushedBytes);
  }
  void NoteFlushed(const std::string& hostPath) { unflushed_.erase(hostPath); }

  std::unique_ptr<OpenFile> Open(const std::string& path, OpenMode mode) override;
  NameInfo Examine(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  void Remove(const std::string& path, NameKind kind, bool clearReadOnly) override;
  void RenameReplacing(const std::string& from, const std::string& to) override;
  std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) override;
  bool IsDirectory(const std::string& path) override;
  std::optional<FileIdentity> Identity(const std::string& path) override;
  bool MakeDirectory(const std::string& path) override;
  std::int64_t DiskFree(int drive) override { return power_.Draw() ? drives_.DiskFree(drive) : -1; }

 private:
  std::string host(const std::string& path) const { return drives_.HostPath(path); }
  bool held(const std::string& hostPath) const { return !held_.empty() && hostPath == host(held_); }

  const DriveMap& drives_;
  PowerLine& power_;
  std::string lying_;
  std::string held_;
  std::vector<std::string> unflushedRenames_;
  // Host path -> the bytes of it on the disk for sure.
  std::map<std::string, std::uint64_t> unflushed_;
};

}  // namespace sd::headless
