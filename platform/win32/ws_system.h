#pragma once
// The process and the system around it, asked of Windows: the program's file and the instance
// lock (ws_system.cpp), the command line, the standard output, the user's folders and other
// processes (ws_process.cpp), the current user's registry (ws_registry.cpp), and threads
// (ws_threads.cpp).
#include "platform/win32/system_headers.h"

#include "platform/system_services.h"

namespace sd::win32 {

class Win32System final : public SystemServices {
 public:
  std::string ExeName() override;
  std::vector<std::string> CommandLine() override;
  bool WriteStandardOutput(const std::string& text) override;
  bool AcquireSingleInstance(const std::string& name) override;
  bool WriteRegistryValues(const std::string& key,
                           const std::vector<RegistryValue>& values) override;
  std::optional<std::string> ReadRegistryString(const std::string& key,
                                                const std::string& name) override;
  bool HasRegistryValue(const std::string& key, const std::string& name) override;
  bool DeleteRegistryKey(const std::string& key) override;
  bool FlushRegistry() override;
  std::string TempDirectory() override;
  std::string ProgramsFolder() override;
  int ProcessId() override;
  std::optional<int> StartProcess(const std::string& program,
                                  const std::vector<std::string>& args) override;
  bool WaitForProcessExit(int processId, int timeoutMs) override;
  bool DeleteAtNextStart(const std::string& path) override;
  std::optional<std::string> ProcessImage(int processId) override;
  void RunSideBySide(int count, const std::function<void(int)>& task) override;

 private:
  ::HANDLE instanceLock_ = nullptr;
};

}  // namespace sd::win32
