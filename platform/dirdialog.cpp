/*
 * Checks what the user picks in a directory browser and shows the browser again until a choice is
 * acceptable or the user cancels. The browser itself comes in as a function, so the rules here
 * hold for whatever backend supplies it.
 */
#include "platform/dirdialog.h"

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/sysutils.h"

namespace sd {

std::string WithoutTrailingBackslash(const std::string& dir) {
  std::string d = dir;
  while (d.size() > 1 && (d.back() == '\\' || d.back() == '/')) {
    // "E:\" has three characters and a colon, so its backslash stays; without it the name would
    // mean the drive's current directory.
    if (d.size() == 3 && d[1] == ':') break;
    d.pop_back();
  }
  return d;
}

bool IsFullPath(const std::string& dir) {
  auto sep = [](char c) { return c == '\\' || c == '/'; };
  if (dir.size() >= 3 && dir[1] == ':' && sep(dir[2])) {
    char d = dir[0];
    return (d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z');
  }
  // A third separator is refused, since a server name must follow the first two.
  return dir.size() > 2 && sep(dir[0]) && sep(dir[1]) && !sep(dir[2]);
}

bool ChooseDirectory(std::string& dir, TSelectDirOpts options, const TDirectoryTexts& texts,
                     const BrowseForDirectory& browse) {
  // dir is written only on success, so a cancelled dialog leaves the caller's value alone.
  std::string start = dir;
  for (;;) {
    std::optional<std::string> chosen = browse(start);
    if (!chosen) return false;
    std::string d = WithoutTrailingBackslash(*chosen);
    if (d.empty()) continue;
    // After a refusal the browser starts at the refused name, so the user can correct it.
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
      // Without sdPerformCreate a new name is accepted though the directory does not exist yet;
      // creating it is left to the caller.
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
