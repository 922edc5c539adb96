#include "platform/dirdialog.h"

#include "platform/dialogs.h"
#include "platform/files.h"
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
    if (std::string why = texts.refusal ? texts.refusal(d) : ""; !why.empty()) {
      MessageDlg(why, mtError, TMsgDlgButtons{mbOK}, 0);
      continue;
    }
    std::vector<std::string> made;
    if (!DirectoryExists(d)) {
      if (!options.Contains(sdAllowCreate)) continue;
      if (options.Contains(sdPrompt) &&
          MessageDlg(texts.createQuestion, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        continue;
      if (options.Contains(sdPerformCreate)) {
        made = MissingLevels(d);
        if (!ForceDirectories(d)) {
          for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveEmptyDirectory(*it);
          MessageDlg(texts.createFailed, mtError, TMsgDlgButtons{mbOK}, 0);
          continue;
        }
      }
    }
    if (texts.made && !made.empty()) texts.made(made);
    dir = d;
    return true;
  }
}

}  // namespace sd
