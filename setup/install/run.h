#pragma once
// The installation run behind the install page's Next button, and behind setup /S: the space
// check, the target directory, the files one by one, the Program Manager registration, then
// what makes the installation undoable. It works on the platform itself (its files, the
// backend's registry and running program, a DDE conversation); only what a user sees and
// answers goes through InstallRunHost, which the page and the silent run each give it.
#include <cstdint>
#include <string>

#include "checksum/sum_list.h"
#include "setup/install/state.h"

namespace sd {

class TDdeClientConv;

class InstallRunHost {
 public:
  virtual ~InstallRunHost() = default;

  // What the page shows.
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

  // The dialogs, each of which also goes to the log. Confirm asks Yes or No and gives the modal
  // result.
  virtual int Confirm(const std::string& text) = 0;
  virtual void Inform(const std::string& text) = 0;
  virtual void ShowMessage(const std::string& text) = 0;

  // The conversation with Program Manager (service "ProgMan", opened when needed).
  virtual TDdeClientConv& Progman() = 0;
  // True for a run that shows nothing (/S): its group and items are made without Program
  // Manager, whose server opens a window for each group (setup/progman/start_menu.h).
  virtual bool ShowsNothing() const = 0;
};

// copyResult of a file that the medium's checksum list does not name.
inline constexpr std::int32_t kNotInChecksumList = -17;

inline const char* const kSpaceQuestion =
    "You may not have enough space on the current drive! Continue anyway?";
inline const char* const kDirectoryError = "ERROR could not creat directory!!";
inline const char* const kCopyError = "ERROR copying file!!";
inline const char* const kGroupError = "ERROR Could not create group!!";
inline const char* const kIconError = "ERROR Could not create icon!!";
inline const char* const kRegisterError = "ERROR Could not register the uninstall!!";
inline const char* const kCompleteStatus = "Installation Complete!!";

// How a run ended.
enum class RunOutcome {
  Completed,
  SpaceDeclined,  // the space question was answered No: the page stays open
  DirectoryFailed,
  FileFailed,  // a file could not be installed, or the medium's checksum list not read
  GroupFailed,
  ItemFailed,
  RegistrationFailed,  // the record, the installer's copy or the uninstall entry
  NameRefused,         // the directory or the group cannot be named so: the page stays open
};

// Runs one installation with the settings of state; copyResult holds the last file's result.
//
// When the medium carries a checksum list, every file must come out with the size and SHA-256
// the list gives it; a file the list does not name, or a list that cannot be read, is a failure
// too, the latter before anything is made. A run from such a medium is undoable at every
// instant (record/run_record.h): the entry in the list of installed programs, marked incomplete
// until the run completes, the record in the target directory (merged with an earlier one there),
// written ahead of each file, the group and each item, and the installer's copy beside it. A
// medium without a list installs unchecked and registers nothing.
RunOutcome RunInstallation(InstallRunHost& host, const TInstallState& state,
                           std::int32_t& copyResult);

}  // namespace sd
