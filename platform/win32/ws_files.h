#pragma once
// Files, directories and disks over CreateFileW and friends.
#include "platform/file_system.h"

namespace sd::win32 {

class Win32Files final : public FileSystem {
 public:
  std::unique_ptr<OpenFile> Open(const std::string& path, OpenMode mode) override;
  [[noreturn]] void RaiseNotOpen() override;
  bool FileExists(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  void RenameReplacing(const std::string& from, const std::string& to) override;
  std::optional<std::vector<std::string>> ListDirectory(const std::string& dir) override;
  bool RemoveEmptyDirectory(const std::string& dir) override;
  bool IsDirectory(const std::string& path) override;
  bool MakeDirectory(const std::string& path) override;
  std::int64_t DiskFree(int drive) override;
};

}  // namespace sd::win32
