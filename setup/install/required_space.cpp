#include "setup/install/required_space.h"

#include "setup/install/files.h"
#include "setup/install/source_medium.h"
#include "setup/install/state.h"

namespace sd {

std::optional<checksum::SumList> ReadSumList(const std::string& sourceDir, std::string& why) {
  return OpenSourceMedium(sourceDir)->ReadSumList(why);
}

std::int32_t RequiredKb(bool fullInstall, const std::optional<checksum::SumList>& sums) {
  if (!sums) return fullInstall ? kFullRequiredKb : kMinRequiredKb;
  std::uint64_t bytes = 0;
  for (const InstallFile& file : FileList(fullInstall))
    if (const checksum::FileSum* sum = sums->Find(file.installed)) bytes += sum->size;
  return medium::SpaceAskedKb(fullInstall, bytes);
}

std::int32_t RequiredKbFrom(bool fullInstall, const std::string& sourceDir) {
  std::string why;
  return RequiredKb(fullInstall, ReadSumList(sourceDir, why));
}

}  // namespace sd
