#include "setup/record/file_digest.h"

#include <vector>

#include "platform/backend.h"
#include "platform/files.h"

namespace sd {

std::optional<checksum::FileSum> FileDigest(const std::string& path) {
  try {
    TFile file;
    file.Assign(path);
    file.Reset();
    checksum::FileSum sum;
    checksum::Sha256 hash;
    std::vector<char> buffer(65536);
    for (;;) {
      std::int32_t got = file.BlockRead(buffer.data(), static_cast<std::int32_t>(buffer.size()));
      if (got <= 0) break;
      hash.Update(buffer.data(), static_cast<std::size_t>(got));
      sum.size += static_cast<std::uint64_t>(got);
    }
    file.Close();
    sum.sha256 = hash.Finish();
    return sum;
  } catch (const EInOutError&) {
    return std::nullopt;
  }
}

std::vector<std::optional<checksum::FileSum>> FileDigests(const std::vector<std::string>& paths) {
  std::vector<std::optional<checksum::FileSum>> sums(paths.size());
  // The engine is chosen here, before the threads, so that they only read the choice.
  checksum::CurrentSha256Engine();
  GetBackend().System().RunSideBySide(static_cast<int>(paths.size()),
                                      [&](int i) { sums[i] = FileDigest(paths[i]); });
  return sums;
}

}  // namespace sd
