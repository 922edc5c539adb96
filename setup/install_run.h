#pragma once
// The installation run behind the install page's Next button: the space check, the target
// directory, the files one by one, then the Program Manager registration. It talks to its page,
// the dialogs, the file system and Program Manager only through InstallRunHost, so the same
// run drives the real page and the tests' fakes.
#include <cstdint>
#include <string>

#include "setup/install_state.h"

namespace sd {

class InstallRunHost {
 public:
  virtual ~InstallRunHost() = default;

  // The page.
  virtual void LeaveTopmost() = 0;
  virtual void EnterTopmost() = 0;
  virtual void SetCursor(int cursor) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  virtual int Progress() const = 0;
  virtual void SetProgress(int percent) = 0;
  // Paints the page at once.
  virtual void Repaint() = 0;
  virtual std::string DirName() const = 0;
  virtual void SetDirName(const std::string& dir) = 0;
  virtual std::string GroupName() const = 0;
  virtual void SetResult(int result) = 0;

  // The dialogs. Confirm asks Yes or No and gives the modal result.
  virtual int Confirm(const std::string& text) = 0;
  virtual void Inform(const std::string& text) = 0;
  virtual void ShowMessage(const std::string& text) = 0;

  // The file system. ExpandFile installs one file and gives the expansion's result,
  // negative for a failure; it throws when a file cannot be opened, created or replaced.
  virtual bool DirectoryExists(const std::string& dir) = 0;
  virtual bool ForceDirectories(const std::string& dir) = 0;
  virtual std::int32_t ExpandFile(const std::string& source, const std::string& dest) = 0;

  // Program Manager. Execute is true only when the server acknowledged the command.
  virtual void OpenLink() = 0;
  virtual bool Execute(const std::string& command) = 0;
  virtual void CloseLink() = 0;
};

inline const char* const kSpaceQuestion =
    "You may not have enough space on the current drive! Continue anyway?";
inline const char* const kDirectoryError = "ERROR could not creat directory!!";
inline const char* const kCopyError = "ERROR copying file!!";
inline const char* const kGroupError = "ERROR Could not create group!!";
inline const char* const kIconError = "ERROR Could not create icon!!";
inline const char* const kCompleteStatus = "Installation Complete!!";

// Runs one installation with the settings of state; copyResult holds the last file's result.
void RunInstallation(InstallRunHost& host, const TInstallState& state, std::int32_t& copyResult);

}  // namespace sd
