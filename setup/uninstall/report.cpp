#include "setup/uninstall/report.h"

#include "stardrift_version.h"

namespace sd {

namespace {

// An empty list adds nothing, not even its heading.
void addList(std::string& text, const char* heading, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  text += "\n\n";
  text += heading;
  for (const std::string& line : lines) text += "\n    " + line;
}

}  // namespace

std::string ReportText(const UninstallReport& report) {
  std::string text = std::string(STARDRIFT_PRODUCT_NAME) +
                     (report.Complete() ? " was removed from your computer."
                                        : " could not be removed completely.");
  addList(text, "These could not be removed:", report.failures);
  addList(text, "These files were changed after the installation and were kept:", report.changed);
  for (const std::string& note : report.notes) text += "\n\n" + note;
  if (!report.Complete())
    text +=
        "\n\nWhat remains is still listed with the installed programs: remove it from there "
        "again once the cause is mended.";
  return text;
}

}  // namespace sd
