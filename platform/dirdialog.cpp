#include "platform/dirdialog.h"

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/sysutils.h"

namespace sd {

std::string WithoutTrailingBackslash(const std::string& dir) {
  std::string d = dir;
  while (d.size() > 1 && (d.back() == '\\' || d.back() == '/')) {
    if (d.size() == 3 && d[1] == ':') break;
    d.pop_back();
  }
  return d;
}

bool ChooseDirectory(std::string& dir, TSelectDirOpts options, const BrowseForDirectory& browse) {
  std::string start = dir;
  for (;;) {
    std::optional<std::string> chosen = browse(start);
    if (!chosen) return false;
    std::string d = WithoutTrailingBackslash(*chosen);
    if (d.empty()) continue;
    start = d;
    if (!DirectoryExists(d)) {
      if (!options.Contains(sdAllowCreate)) continue;
      if (options.Contains(sdPrompt) && MessageDlg(kCreateDirectoryQuestion, mtConfirmation,
                                                   TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        continue;
      if (options.Contains(sdPerformCreate) && !ForceDirectories(d)) {
        MessageDlg(kCreateDirectoryFailed, mtError, TMsgDlgButtons{mbOK}, 0);
        continue;
      }
    }
    dir = d;
    return true;
  }
}

}  // namespace sd
