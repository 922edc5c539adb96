#pragma once
// Links (shortcut files) written and read through the system's shell link interface. A
// Program Manager item is such a link in its group's folder; writing the link directly makes
// the same item without a conversation, and so without the group window Wine's server opens.
#include <optional>
#include <string>

namespace sd {

// What a link holds, as the installer sets it and tests read it back.
struct ShellLink {
  std::string target;            // the full path of the program or document it opens
  std::string arguments;         // "" for none
  std::string workingDirectory;  // "" for none
  std::string description;
};

// Held by its backend, never deleted through this interface. Its calls may be made from tasks
// run side by side (SystemServices::RunSideBySide), each on a link of its own.
class ShellLinks {
 public:
  // Writes the link file at path (a program path ending in .lnk), replacing one that is there;
  // false when it cannot be written.
  virtual bool Save(const std::string& path, const ShellLink& link) = 0;
  // The link at path; nullopt when there is none or it cannot be read as one.
  virtual std::optional<ShellLink> Read(const std::string& path) = 0;

 protected:
  ~ShellLinks() = default;
};

}  // namespace sd
