/*
 * Shows the uninstall's questions and messages in dialogs, or, when silent, agrees to every
 * question and drops every message.
 */
#include "setup/uninstall_users.h"

#include "platform/dialogs.h"
#include "platform/forms.h"

namespace sd {

bool DialogUninstallUser::Confirm(const std::string& question) {
  // Anything but mrYes, such as closing the box, is a no.
  return MessageDlg(question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

void DialogUninstallUser::Tell(const std::string& text, bool failed) {
  MessageDlg(text, failed ? mtWarning : mtInformation, TMsgDlgButtons{mbOK}, 0);
}

bool SilentUninstallUser::Confirm(const std::string& question) {
  (void)question;
  return true;
}

void SilentUninstallUser::Tell(const std::string& text, bool failed) {
  (void)text, (void)failed;
}

}  // namespace sd
