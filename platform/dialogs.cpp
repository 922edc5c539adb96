/*
 * Turns the class library's dialog calls into backend calls, adding what the backend cannot know:
 * the flags, the caption and the application's window as owner. Each function copes with a missing
 * Application by passing 0 as the owner.
 */
#include "platform/dialogs.h"

#include "platform/forms.h"

namespace sd {

// A message box with the buttons and the icon of the dialog's type; its answers (IDYES, IDOK...)
// are the modal results of the same buttons.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  (void)helpContext;
  unsigned flags = MB_OK;
  // A pair counts only when both its buttons are in the set, and Yes with No is tested first;
  // other sets keep the single OK button.
  if (buttons.Contains(mbYes) && buttons.Contains(mbNo))
    flags = MB_YESNO;
  else if (buttons.Contains(mbOK) && buttons.Contains(mbCancel))
    flags = MB_OKCANCEL;
  switch (type) {
    case mtWarning:
      flags |= MB_ICONWARNING;
      break;
    case mtError:
      flags |= MB_ICONERROR;
      break;
    case mtInformation:
      flags |= MB_ICONINFORMATION;
      break;
    case mtConfirmation:
      flags |= MB_ICONQUESTION;
      break;
    case mtCustom:
      break;
  }
  // Indexed by the dialog type, so the order must follow TMsgDlgType. The empty last entry serves
  // mtCustom when there is no Application to give its title.
  static const char* const captions[] = {"Warning", "Error", "Information", "Confirm", ""};
  std::string caption = type == mtCustom && Application ? Application->Title() : captions[type];
  return GetBackend().MessageBox(Application ? Application->Handle() : 0, text, caption, flags);
}

void ShowMessage(const std::string& text) {
  std::string caption = Application ? Application->Title() : std::string();
  GetBackend().MessageBox(Application ? Application->Handle() : 0, text, caption, MB_OK);
}

bool SelectDirectory(std::string& dir, TSelectDirOpts options, int helpContext,
                     const TDirectoryTexts& texts) {
  return GetBackend().SelectDirectory(dir, options, helpContext, texts);
}

}  // namespace sd
