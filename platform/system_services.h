#pragma once
// The running program and the system around it, as a backend answers for them: this process
// (its file, arguments, standard output, threads for work side by side), other processes, the
// single-instance lock, the current user's registry and folders, and removal at the next start. The
// Win32 backend asks the system; the headless one keeps them in memory and records what was asked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sd {

// A value in the registry: text (REG_SZ) or a 32-bit number (REG_DWORD).
struct RegistryValue {
  std::string name;
  std::variant<std::string, std::uint32_t> data;
  bool operator==(const RegistryValue&) const = default;
};

// Held by its backend, never deleted through this interface.
class SystemServices {
 public:
  // The full path of the running program file.
  virtual std::string ExeName() = 0;
  // The program's arguments, without its own name, as the system splits its command line.
  virtual std::vector<std::string> CommandLine() = 0;
  // Writes UTF-8 text to the program's standard output; false when it has none (a GUI program
  // started without one) or the write failed.
  virtual bool WriteStandardOutput(const std::string& text) = 0;

  // Takes the system-wide lock of that name for the life of the process; false when another
  // process holds it.
  virtual bool AcquireSingleInstance(const std::string& name) = 0;

  // The current user's registry (HKEY_CURRENT_USER); keys are paths below it
  // ("Software\Microsoft\..."). WriteRegistryValues creates the key with its missing parents and
  // sets every value, false when one of them could not be set. DeleteRegistryKey is true also
  // when the key was not there.
  virtual bool WriteRegistryValues(const std::string& key,
                                   const std::vector<RegistryValue>& values) = 0;
  // ReadRegistryString: a REG_SZ value only (a REG_EXPAND_SZ one is neither expanded nor
  // taken); HasRegistryValue: a value of any type.
  virtual std::optional<std::string> ReadRegistryString(const std::string& key,
                                                        const std::string& name) = 0;
  virtual bool HasRegistryValue(const std::string& key, const std::string& name) = 0;
  virtual bool DeleteRegistryKey(const std::string& key) = 0;
  // Has the system put the current user's registry on the disk (RegFlushKey), so that a loss of
  // power after this keeps every write and delete made before it; false when it could not.
  virtual bool FlushRegistry() = 0;

  // The user's folder for temporary files, with a trailing backslash; "" when unknown.
  virtual std::string TempDirectory() = 0;
  // The user's Start Menu Programs folder, where Program Manager keeps each group as a folder of
  // links; "" when unknown.
  virtual std::string ProgramsFolder() = 0;

  // This process, other processes started without waiting for them (the id of the one started,
  // nullopt when it could not be), and waiting for one to end (true when it has ended, or is not
  // there, within the time; a negative time waits for as long as it runs).
  virtual int ProcessId() = 0;
  virtual std::optional<int> StartProcess(const std::string& program,
                                          const std::vector<std::string>& args) = 0;
  virtual bool WaitForProcessExit(int processId, int timeoutMs) = 0;
  // The program file of a running process; nullopt when it has ended or cannot be asked.
  virtual std::optional<std::string> ProcessImage(int processId) = 0;
  // Runs task(0) to task(count - 1), each once, side by side on up to one thread per processor,
  // and returns when all have returned; an exception a task lets go up comes out here then.
  // The tasks must leave the forms, the registry and the log alone. The headless system runs
  // them in order on this thread, or on threads that take turns at each call (its
  // SetTasksInTurns), so that the calls they make draw on its power line in one order.
  virtual void RunSideBySide(int count, const std::function<void(int)>& task) = 0;

  // Has a file, or an empty directory, removed when the system next starts; false when that
  // cannot be arranged (it needs an administrator on Windows).
  virtual bool DeleteAtNextStart(const std::string& path) = 0;

 protected:
  ~SystemServices() = default;
};

}  // namespace sd
