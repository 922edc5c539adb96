#include "mkmedium/check_at.h"

#include <memory>
#include <optional>
#include <system_error>

#include "mkmedium/cd_image.h"
#include "mkmedium/game_dir.h"
#include "mkmedium/medium_error.h"
#include "mkmedium/single_file.h"

namespace fs = std::filesystem;

namespace mkmedium {

CheckReport CheckSingleFile(const fs::path& file) {
  SingleFileMedium single(file);
  const medium::CarriedRead& read = single.Read();
  std::string name = Shown(file.filename());
  switch (read.kind) {
    case medium::CarriedRead::Kind::None:
      throw MediumError(Shown(file) + (read.layout ? " is a program that carries no medium"
                                                   : " is neither a medium's folder, a CD image "
                                                     "nor a single-file installer"));
    case medium::CarriedRead::Kind::Damaged: {
      CheckReport report;
      report.faults.push_back({name, "the medium it carries cannot be read: " + read.error});
      return report;
    }
    case medium::CarriedRead::Kind::Medium:
      break;
  }
  return CheckMedium(single, true);
}

CheckReport CheckMediumAt(const fs::path& medium) {
  std::error_code ec;
  if (fs::is_directory(medium, ec)) {
    FolderMedium folder(medium);
    return CheckMedium(folder, true);
  }
  if (!fs::is_regular_file(medium, ec)) throw MediumError(Shown(medium) + " is not a folder");
  if (!IsCdImage(medium)) return CheckSingleFile(medium);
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
