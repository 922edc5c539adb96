#pragma once
// The installation run behind the install page's Next button, and behind setup /S: the space
// check, the target directory, the files one by one, the Start Menu group and items, then what
// makes the installation undoable. It works on the platform itself (its files, the backend's
// registry and running program, a DDE conversation); its settings come in whole, and only what
// a user sees and answers goes through InstallRunView, which the page and the silent run each
// give it.
#include <cstdint>
#include <string>
#include <vector>

#include "checksum/sum_list.h"
#include "setup/install/state.h"
#include "setup/process/answer.h"

namespace sd {

class ProgmanConversation;

// What one run installs, fixed before it starts.
struct RunSettings {
  std::string dir;      // the target directory as given
  std::string group;    // the Start Menu group
  TInstallState state;  // the mode, the space, the medium's directory and the items
  // A run that shows nothing (/S): its group and items are made without Program Manager,
  // whose server opens a window for each group (setup/progman/start_menu.h).
  bool silent = false;
  // Levels the directory dialog made before the run: those of the target directory are the
  // installation's, as the ones the run makes itself.
  std::vector<std::string> madeByDialog;
};

// Where a run shows itself. A view that stands above other windows steps out of their way for
// each dialog.
class InstallRunView {
 public:
  virtual ~InstallRunView() = default;
  // The hourglass while the run works, the arrow again once it ended.
  virtual void Busy(bool busy) = 0;
  // What is being done and how far the run is (0 to 100), painted at once.
  virtual void Step(const std::string& status, int percent) = 0;
  // The group was made: from then on the target directory is used with its trailing
  // backslash (`dir`), which the view shows, before the items are made.
  virtual void GroupMade(const std::string& dir) = 0;
  // The run completed: the gauge full, then the status. Not painted at once: the page closes
  // before it would show, and the exit page tells of the success.
  virtual void Done(const std::string& status) = 0;
  // A Yes or No question; after Yes the view is back in its place.
  using Answer = sd::Answer;
  virtual Answer Ask(const std::string& question) = 0;
  // A notice after which the run's view stays for another try.
  virtual void Tell(const std::string& message) = 0;
  // The notice of a failure that ended the run, as a plain message or with the information
  // sign; the view stays out of the way.
  enum class Notice { Plain, Information };
  virtual void Fail(const std::string& message, Notice notice) = 0;
  // The conversation with Program Manager (service "ProgMan", opened when needed).
  virtual ProgmanConversation& Progman() = 0;
};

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
  QuestionNotShown,    // a question's box could not come up: the run stops before any change
};

// Runs one installation.
//
// When the medium carries a checksum list, every file must come out with the size and SHA-256
// the list gives it; a file the list does not name, or a list that cannot be read, is a failure
// too, the latter before anything is made. A run from such a medium is undoable at every
// instant (record/run_record.h): the entry in the list of installed programs, marked incomplete
// until the run completes, the record in the target directory (merged with an earlier one there),
// written ahead of the files (all of them at once), the group and its items, and the installer's
// copy beside it. A medium without a list installs unchecked and registers nothing.
//
// A silent run expands its files side by side (install/side_by_side.h); the pages, one after the
// other between the steps they show. Either way the view's steps and the log follow the table.
RunOutcome RunInstallation(const RunSettings& settings, InstallRunView& view);

}  // namespace sd
