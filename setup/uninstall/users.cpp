#include "setup/uninstall/users.h"

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "setup/process/log.h"

namespace sd {

UninstallUser::Answer DialogUninstallUser::Confirm(const std::string& question) {
  int answer = MessageDlg(question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
  if (answer == 0) {
    SetupLog().QuestionNotShown(question);
    return Answer::NotShown;
  }
  bool yes = answer == mrYes;
  SetupLog().Line(question + (yes ? " Yes" : " No"));
  return yes ? Answer::Yes : Answer::No;
}

void DialogUninstallUser::Tell(const std::string& text, bool failed) {
  // Logged first, because MessageDlg returns only once the user has closed the box.
  SetupLog().Line(text);
  MessageDlg(text, failed ? mtWarning : mtInformation, TMsgDlgButtons{mbOK}, 0);
}

UninstallUser::Answer SilentUninstallUser::Confirm(const std::string& question) {
  SetupLog().Line(question + " Yes (silent)");
  return Answer::Yes;
}

void SilentUninstallUser::Tell(const std::string& text, bool failed) {
  if (failed)
    SetupLog().Failure(text);
  else
    SetupLog().Line(text);
}

}  // namespace sd
