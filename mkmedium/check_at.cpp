#include "mkmedium/check_at.h"

#include <memory>
#include <optional>
#include <system_error>

#include "mkmedium/cd_image.h"
#include "mkmedium/game_dir.h"
#include "mkmedium/medium_error.h"

namespace fs = std::filesystem;

namespace mkmedium {

CheckReport CheckMediumAt(const fs::path& medium) {
  std::error_code ec;
  if (fs::is_directory(medium, ec)) {
    FolderMedium folder(medium);
    return CheckMedium(folder, true);
  }
  if (!fs::is_regular_file(medium, ec)) throw MediumError(Shown(medium) + " is not a folder");
  if (!IsCdImage(medium))
    throw MediumError(Shown(medium) + " is neither a medium's folder nor a CD image");
  ExtractedCdImage image(medium);
  FolderMedium files(image.Files());
  CheckReport report = CheckMedium(files, true);
  std::string why;
  if (!files.Open(kAutorunName, &why))
    report.faults.insert(report.faults.begin(),
                         {kAutorunName, why + ", so the disc does not start SETUP.EXE"});
  return report;
}

}  // namespace mkmedium
