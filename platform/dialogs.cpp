#include "platform/dialogs.h"

#include "platform/forms.h"

namespace sd {

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  return GetBackend().MessageDlg(text, type, buttons, helpContext);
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
