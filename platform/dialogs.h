#pragma once
// Message dialogs and the directory dialog.
#include <string>

#include "platform/backend.h"

namespace sd {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// The modal result of the button chosen (mrYes, mrNo, mrOk, mrCancel...).
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
void ShowMessage(const std::string& text);

// The directory selection dialog, starting at dir; true when the user confirmed, with dir
// holding the choice. Options as a bit value: 1 allow a new name, 2 create it, 4 ask first.
// texts are what it says when it does not take a name.
bool SelectDirectory(std::string& dir, TSelectDirOpts options, int helpContext,
                     const TDirectoryTexts& texts);

}  // namespace sd
