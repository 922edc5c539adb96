/*
 * Puts the uninstall's questions and messages in message dialogs, or answers yes by itself when
 * silent, logging the text either way.
 */
#include "setup/uninstall/users.h"

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "setup/process/log.h"

namespace sd {

bool DialogUninstallUser::Confirm(const std::string& question) {
  // Only mrYes counts as consent; however else the dialog ends, the uninstall is declined.
  bool yes = MessageDlg(question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
  SetupLog().Line(question + (yes ? " Yes" : " No"));
  return yes;
}

void DialogUninstallUser::Tell(const std::string& text, bool failed) {
  // Logged first, because MessageDlg returns only once the user has closed the box.
  SetupLog().Line(text);
  MessageDlg(text, failed ? mtWarning : mtInformation, TMsgDlgButtons{mbOK}, 0);
}

bool SilentUninstallUser::Confirm(const std::string& question) {
  SetupLog().Line(question + " Yes (silent)");
  return true;
}

void SilentUninstallUser::Tell(const std::string& text, bool failed) {
  (void)failed;
  SetupLog().Line(text);
}

}  // namespace sd
