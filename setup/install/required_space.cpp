#include "setup/install/required_space.h"

#include <algorithm>
#include <exception>

#include "platform/files.h"
#include "platform/whole_files.h"
#include "setup/install/files.h"
#include "setup/install/state.h"

namespace sd {

std::optional<checksum::SumList> ReadSumList(const std::string& sourceDir, std::string& why) {
  std::string path = sourceDir + checksum::kSumListName;
  if (!FileExists(path)) return std::nullopt;
  try {
    return checksum::SumList::Parse(ReadWholeFile(path, checksum::kMaxSumListBytes + 1), &why);
  } catch (const std::exception& e) {
    why = e.what();
  }
  return std::nullopt;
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
