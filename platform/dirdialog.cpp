#include "platform/dirdialog.h"

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/sysutils.h"

namespace sd {

bool ChooseDirectory(std::string& dir, TSelectDirOpts options, const TDirectoryTexts& texts,
                     const BrowseForDirectory& browse) {
  std::string start = dir;
  for (;;) {
    std::optional<std::string> chosen = browse(start);
    if (!chosen) return false;
    std::string d = WithoutTrailingBackslash(*chosen);
    if (d.empty()) continue;
    start = d;
    if (!IsFullPath(d)) {
      MessageDlg(texts.notAFullPath, mtError, TMsgDlgButtons{mbOK}, 0);
      continue;
    }
    if (!DirectoryExists(d)) {
      if (!options.Contains(sdAllowCreate)) continue;
      if (options.Contains(sdPrompt) &&
          MessageDlg(texts.createQuestion, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        continue;
      if (options.Contains(sdPerformCreate) && !ForceDirectories(d)) {
        MessageDlg(texts.createFailed, mtError, TMsgDlgButtons{mbOK}, 0);
        continue;
      }
    }
    dir = d;
    return true;
  }
}

}  // namespace sd
