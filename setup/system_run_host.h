#pragma once
// The part of an installation run's host that is the real system: the file layer under the
// run's directories and files, the running installer and the registry. The install page's host
// and the silent run's host share it.
#include "setup/install_run.h"

namespace sd {

class SystemRunHost : public InstallRunHost {
 public:
  bool DirectoryExists(const std::string& dir) override;
  bool ForceDirectories(const std::string& dir) override;
  bool FileExists(const std::string& path) override;
  std::string ReadFile(const std::string& path, std::size_t maxBytes) override;
  std::int32_t ExpandFile(const std::string& source, const std::string& dest,
                          const checksum::FileSum* expected) override;
  void WriteFile(const std::string& path, const std::string& data) override;
  std::uint64_t CopyInstaller(const std::string& to) override;
  bool WriteUninstallEntry(const std::vector<RegistryValue>& values) override;
};

}  // namespace sd
