#include "setup/record/file_digest.h"

#include <vector>

#include "platform/files.h"

namespace sd {

checksum::FileSum DigestOf(const std::string& path) {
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
}

std::optional<checksum::FileSum> FileDigest(const std::string& path) {
  try {
    return DigestOf(path);
  } catch (const EInOutError&) {
    return std::nullopt;
  }
}

}  // namespace sd
